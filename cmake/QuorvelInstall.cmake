# Where an installation puts things, under any prefix:
#   bin/                 the programs
#   lib/quorvel/         the libraries they link or load (the meter and button libraries, the
#                        printer drivers): private to Quorvel, so not in the system's folder
#   share/quorvel/       the files they read (the alert sound)
#   share/doc/quorvel/   the documentation
# The programs find the two folders of their own relative to the folder they run from, so an
# installed tree works wherever its prefix is, and keeps working when it is moved as a whole.
include(GNUInstallDirs)

set(QUORVEL_INSTALL_MODULEDIR "lib/quorvel")
set(QUORVEL_INSTALL_DATADIR "${CMAKE_INSTALL_DATAROOTDIR}/quorvel")
set(QUORVEL_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvel")

file(RELATIVE_PATH QUORVEL_MODULES_FROM_PROGRAMS
     "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${QUORVEL_INSTALL_MODULEDIR}")
file(RELATIVE_PATH QUORVEL_DATA_FROM_PROGRAMS
     "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${QUORVEL_INSTALL_DATADIR}")

# Where the build puts the programs, and with them everything they find beside themselves, so
# that the build's bin/ runs as it stands.
set(QUORVEL_PROGRAM_DIR ${CMAKE_BINARY_DIR}/bin CACHE INTERNAL "")

# The version the programs tell (--version).
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvel_version.h.in
               ${CMAKE_BINARY_DIR}/generated/quorvel_version.h @ONLY)
add_library(quorvel_version INTERFACE)
target_include_directories(quorvel_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

# quorvel_install_program(<target>)
# A program of the installation: built into the programs' folder, where it finds the libraries
# it links beside itself; installed into bin/, where it finds them in lib/quorvel/.
function(quorvel_install_program target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${QUORVEL_PROGRAM_DIR}
        BUILD_RPATH "$ORIGIN"
        INSTALL_RPATH "$ORIGIN/${QUORVEL_MODULES_FROM_PROGRAMS}")
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
