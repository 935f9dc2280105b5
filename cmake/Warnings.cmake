# Warnings for every target of the project, fatal when QUILLABY_WERROR is on.
set(_quillaby_warning_flags
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wformat=2
    $<$<BOOL:${QUILLABY_WERROR}>:-Werror>)
add_library(quillaby_warnings INTERFACE)
target_compile_options(quillaby_warnings INTERFACE ${_quillaby_warning_flags})

# The same for the Qt Test suites. From Qt 6.8 on, QTRY_VERIFY and QTRY_COMPARE narrow their
# millisecond count, a long, to an int in the test's own code (QTRY_IMPL in qtestcase.h; seen
# on Qt 6.8.2 with GCC 14, Debian 13, at every use), where Qt 6.4's keep an int throughout. So on
# Qt 6.8 and later the suites are built without -Wconversion; on Qt 6.4 (Debian 12, as in CI)
# they keep it.
if(Qt6_VERSION VERSION_GREATER_EQUAL 6.8)
    list(REMOVE_ITEM _quillaby_warning_flags -Wconversion)
endif()
add_library(quillaby_test_warnings INTERFACE)
target_compile_options(quillaby_test_warnings INTERFACE ${_quillaby_warning_flags})
