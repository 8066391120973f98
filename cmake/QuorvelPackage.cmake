# The Debian package: `cpack -G DEB` in the build folder makes quorvel_<version>_<arch>.deb of
# everything `cmake --install` puts under /usr. Its dependencies are computed from the libraries
# the programs and our libraries link (dpkg-shlibdeps); our own libraries in lib/quorvel/ are
# private to the package. scripts/package-check.sh builds, installs and removes it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "status monitor of a particle accelerator")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel shows the operating state of a particle accelerator on a live status panel, fed \
by the UDP datagrams of the facility's control system: the date and time, the weather, the \
electrical power, five beam currents and the status lines of the injectors and the ring. It \
keeps the history of the beam currents over 72 hours, counts each beam line's availability, \
and logs every change of the status lines with an alert sound.\n\
The package holds the monitor (quorvel), the simulated control system (quorvel-feed), the \
text editor the monitor opens its log in (quorvel-notepad) and a demonstration of its window \
toolkit (quorvel-demo).")
set(QUORVEL_PACKAGE_MAINTAINER "Quorvel developers <quorvel@localhost>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${QUORVEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CPACK_PACKAGING_INSTALL_PREFIX}/${QUORVEL_INSTALL_MODULEDIR})
# The dialogs are laid out for the metrics of these faces (Arial, Times New Roman and Courier
# New are found as Liberation Sans, Serif and Mono), which no linked library brings along.
# Printing loads libcups when it is first used, so the programs do not link it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libcups2")

include(CPack)
