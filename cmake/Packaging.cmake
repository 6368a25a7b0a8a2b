# The Debian package (cpack -G DEB, or scripts/package): the program and its
# data files in /usr/lib/larkspur-mail-checker/, a link in /usr/bin, the
# desktop entry, the icons, the AppStream metainfo and the Debian documents.
set(LARKSPUR_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/larkspur-mail-checker)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/example.larkspur.MailChecker.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${LARKSPUR_PACKAGE_DOC_DIR})
# Debian wants the changelog and the manual page compressed, without a
# timestamp in the archive.
set(LARKSPUR_COMPRESSED)
foreach(document changelog larkspur-mail-checker.1)
    set(compressed ${CMAKE_BINARY_DIR}/packaging/${document}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/${document} > ${compressed}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${document})
    list(APPEND LARKSPUR_COMPRESSED ${compressed})
endforeach()
add_custom_target(larkspur_package_documents ALL DEPENDS ${LARKSPUR_COMPRESSED})
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${LARKSPUR_PACKAGE_DOC_DIR})
install(FILES ${CMAKE_BINARY_DIR}/packaging/larkspur-mail-checker.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME larkspur-mail-checker)
set(CPACK_PACKAGE_VENDOR "The Larkspur Mail Checker developers")
set(CPACK_PACKAGE_CONTACT "The Larkspur Mail Checker developers <support@larkspur.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tells you when new mail has arrived in your Larkspur webmail")
set(CPACK_PACKAGE_DESCRIPTION "Larkspur Mail Checker watches one Larkspur webmail account from the system
tray: it signs in on the service's own pages in a hidden browser, reads
the messages marked new, and shows them in a small window that slides up
above the taskbar or as a desktop notification.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://larkspur.example/mail-checker)
# Libraries from the program's own links (the engine's helper process comes
# with its library); the X11 and Wayland platform plugins (a session without
# XWayland has only the latter), an Arial with Arial's metrics
# for the popup's page and the desktop's link opener are needed at run time
# without a link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, fonts-liberation2, xdg-utils")
# Qt's own translations: the standard dialogs and the command line's help
# in the user's language beside the program's.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
include(CPack)
