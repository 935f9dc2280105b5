# Configures the project with home page addresses and checks every file that an address is
# written into: the C++ constant must compile to the address itself, the metainfo must parse
# and give back the address and a screenshot address beside it; addresses that no file could
# hold safely must be refused at configure time.
# Usage: cmake -DSOURCE_DIR=... -DSCRATCH=... -DCXX=... -P homepage.cmake
find_program(XMLLINT xmllint)
if(NOT XMLLINT)
    message(FATAL_ERROR "xmllint is not installed: it comes in the Debian package libxml2-utils "
                        "(scripts/install-deps test installs every tool the tests use)")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
set(failures 0)

function(fail message)
    message(SEND_ERROR "${message}")
endfunction()

function(configure name address result_var output_var)
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${SCRATCH}/${name}"
                            -DQUILLABY_BUILD_TESTS=OFF "-DQUILLABY_HOME_PAGE=${address}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${result_var} "${result}" PARENT_SCOPE)
    set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

function(xpath file expression out)
    execute_process(COMMAND "${XMLLINT}" --xpath "${expression}" "${file}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE value ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        fail("xmllint could not read ${expression} from ${file}: ${errors}")
    endif()
    # xmllint ends what it prints with a line break of its own.
    string(REGEX REPLACE "\n$" "" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Accepted: the address, then where its screenshot is published.
set(accepted
    "https://quillaby.example.org/" "https://quillaby.example.org/screenshot.png"
    "https://example.net/quillaby?lang=en&ref=menu" "https://example.net/quillaby/screenshot.png"
    "https://example.net/games/quillaby/?from=a&to=b#top" "https://example.net/games/quillaby/screenshot.png"
    "http://example.net/it's+(new)/" "http://example.net/it's+(new)/screenshot.png"
    "https://example.net/caf%C3%A9#x?y" "https://example.net/caf%C3%A9/screenshot.png")
list(LENGTH accepted count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET accepted ${i} address)
    list(GET accepted ${j} screenshot)
    set(name "accepted-${i}")
    configure(${name} "${address}" result output)
    if(NOT result EQUAL 0)
        fail("'${address}' was refused:\n${output}")
        continue()
    endif()

    # The C++ constant, compiled against the address written as a raw string literal.
    set(check "${SCRATCH}/${name}/homepage-check.cpp")
    file(WRITE "${check}" "#include \"homepage.h\"\n"
                          "static_assert(HomePage == R\"address(${address})address\");\n")
    execute_process(COMMAND "${CXX}" -std=c++20 -fsyntax-only -I "${SCRATCH}/${name}/src/game"
                            "${check}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        fail("the C++ constant for '${address}' is not the address:\n${output}")
    endif()

    set(metainfo "${SCRATCH}/${name}/packaging/io.github.quillaby.Quillaby.metainfo.xml")
    xpath("${metainfo}" "string(/component/url[@type='homepage'])" homepage)
    if(NOT homepage STREQUAL address)
        fail("the metainfo's home page reads '${homepage}', not '${address}'")
    endif()
    xpath("${metainfo}" "string(/component/screenshots/screenshot/image)" image)
    if(NOT image STREQUAL screenshot)
        fail("the metainfo's screenshot for '${address}' reads '${image}', not '${screenshot}'")
    endif()
    message(STATUS "accepted '${address}', screenshot '${image}'")
endforeach()

set(refused
    "ftp://example.net/" "https://" "https://?x" "example.net" "https://example.net/a b"
    "https://example.net/\"quoted\"" "https://example.net/<b>" "https://example.net/a\\b"
    "https://example.net/café" "https://example.net/%zz" "https://example.net/%4"
    "https://example.net/a\nb" "https://example.net/{x}")
set(k 0)
foreach(address IN LISTS refused)
    math(EXPR k "${k} + 1")
    configure("refused-${k}" "${address}" result output)
    if(result EQUAL 0)
        fail("'${address}' was accepted")
    elseif(NOT output MATCHES "QUILLABY_HOME_PAGE must be an http or https address")
        fail("'${address}' was refused without saying why:\n${output}")
    else()
        message(STATUS "refused '${address}'")
    endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
