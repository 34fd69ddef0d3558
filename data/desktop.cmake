# The desktop entries: one for each program in the applications menu, and the
# alarm's again as an XDG autostart entry, so that it starts at every login
# (a user switches that off in the desktop's start-up settings).
install(FILES desktop/miravel.desktop desktop/vidur.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The desktops read autostart entries from /etc/xdg/autostart. Installed under
# /usr (the package) the entry goes there, as the system's configuration of
# /usr lives in /etc; under any other prefix into that prefix's
# etc/xdg/autostart. The prefix is known only when installing.
install(CODE "set(autostart_entry \"${CMAKE_CURRENT_SOURCE_DIR}/desktop/vidur.desktop\")")
install(CODE [[
    if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
        set(autostart_dir "/etc/xdg/autostart")
    else()
        set(autostart_dir "${CMAKE_INSTALL_PREFIX}/etc/xdg/autostart")
    endif()
    file(INSTALL DESTINATION "${autostart_dir}" TYPE FILE FILES "${autostart_entry}")
]])
