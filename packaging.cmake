# The Debian package: `make package` (the target `package` of the build)
# writes miravel_<version>_<arch>.deb into the build folder, holding what
# cmake --install puts under /usr, and /etc/xdg/autostart/vidur.desktop. Its
# dependencies are read from the libraries the programs link
# (dpkg-shlibdeps, of dpkg-dev); the desktop's own triggers refresh the menus
# and the icon cache.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME miravel)
set(CPACK_PACKAGE_VENDOR "Miravel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Hijri calendar diary and prayer-call alarm")
set(CPACK_PACKAGE_DESCRIPTION
    "miravel is a personal diary on the tabular Hijri calendar: Hijri and Gregorian month
calendars with yearly events and birthdays, a to-do list, an address book,
the day's prayer times for a chosen place, the qibla direction and a printed
calendar page. vidur is a prayer-call alarm in the notification area that
plays sounds at times tied to the day's prayer times; it starts at login.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Miravel maintainers <maintainers@users.noreply.c-seed-8990c652.example>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The autostart entry is the system's configuration: a change an
# administrator makes to it survives an upgrade, and it goes when the package
# is purged.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/package/conffiles "/etc/xdg/autostart/vidur.desktop\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/package/conffiles)
# The alarm plays its sounds through a PulseAudio server (PipeWire's serves
# too); the fonts the forms were laid out for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse, fonts-liberation")
include(CPack)
