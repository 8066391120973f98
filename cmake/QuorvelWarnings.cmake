# Every target of ours compiles with the same strict warnings. They are errors only where the
# project's presets and CI ask for it (QUORVEL_WERROR): a newer compiler's new warning must not
# stop a user's own build.
option(QUORVEL_WERROR "Treat warnings as errors" OFF)

add_library(quorvel_warnings INTERFACE)
target_compile_options(quorvel_warnings INTERFACE
    -Wall -Wextra -Wpedantic $<$<BOOL:${QUORVEL_WERROR}>:-Werror>
    -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wformat=2
    -Wimplicit-fallthrough)
