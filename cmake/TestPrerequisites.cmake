# What the tests need beyond the program's own build, checked at configure time so that a
# missing package is named here rather than by a generator error about some imported target.
# The widget-test fixtures queue input through Qt's platform interface, from Qt's private
# headers, which include the XKB headers.
find_package(Qt6 QUIET COMPONENTS Test)
set(_quillaby_private_headers TRUE)
foreach(target Qt6::CorePrivate Qt6::GuiPrivate)
    if(NOT TARGET ${target})
        set(_quillaby_private_headers FALSE)
        continue()
    endif()
    get_target_property(directories ${target} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(directory IN LISTS directories)
        # From Qt 6.8 on, each folder is given only where the module has private headers:
        # $<$<BOOL:$<TARGET_PROPERTY:...>>:FOLDER>, which is empty for the module's other folders.
        string(REGEX REPLACE "^\\$<\\$<BOOL:.*>>:(.*)>$" "\\1" directory "${directory}")
        if(directory STREQUAL "")
            continue()
        endif()
        if(NOT EXISTS "${directory}")
            set(_quillaby_private_headers FALSE)
        endif()
    endforeach()
endforeach()
if(NOT Qt6Test_FOUND OR NOT _quillaby_private_headers OR NOT TARGET XKB::XKB)
    message(FATAL_ERROR "The tests need Qt Test and Qt's private headers with the XKB headers "
                        "they include. On Debian install them with\n"
                        "  apt-get install qt6-base-dev qt6-base-private-dev\n"
                        "(scripts/install-deps test installs every package the tests use), or "
                        "configure with -DQUILLABY_BUILD_TESTS=OFF to leave the tests out.")
endif()
