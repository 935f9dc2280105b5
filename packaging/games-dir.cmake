# Run by CPack before it builds the Debian package: Debian puts a game's programs in
# /usr/games (Policy 11.11), while `cmake --install` keeps bin/, which a prefix such as
# ~/.local has on PATH. The desktop entry runs `quillaby` from PATH, which has /usr/games for
# every Debian user.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(NOT EXISTS "${usr}/bin/quillaby")
    message(FATAL_ERROR "no usr/bin/quillaby in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/quillaby" "${usr}/games/quillaby")
file(GLOB left "${usr}/bin/*")
if(NOT left)
    file(REMOVE_RECURSE "${usr}/bin")
endif()
