# Warnings for every target of the project, fatal when QUILLABY_WERROR is on.
add_library(quillaby_warnings INTERFACE)
target_compile_options(quillaby_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wformat=2
    $<$<BOOL:${QUILLABY_WERROR}>:-Werror>)
