# What "cmake --install" puts in place: the program, the shipped templates (read-only; the program
# copies them into the user's own folder on the first start), Qt's French translations, the desktop
# entry, the icon and the AppStream metadata.
include(GNUInstallDirs)

set(BOLIDOR_ID "org.bolidor.TournoiBolidor")
set(BOLIDOR_URL_CAPTURES "https://example.org/tournoi-bolidor/captures" CACHE STRING
    "Address where the screenshots of packaging/captures are published, named in the AppStream metadata")

install(TARGETS tournoi-bolidor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/templates/dist/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tournoi-bolidor/maquettes
        FILE_PERMISSIONS OWNER_READ GROUP_READ WORLD_READ
        PATTERN ".keep" EXCLUDE)

# The program looks for qtbase_fr.qm in Qt's own folder first, then in its own: an installed copy
# keeps French dialogs and buttons where Qt's translations package is missing.
find_file(BOLIDOR_QTBASE_FR qtbase_fr.qm
          PATHS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}" /usr/share/qt6/translations
          NO_DEFAULT_PATH)
if(BOLIDOR_QTBASE_FR)
  install(FILES ${BOLIDOR_QTBASE_FR} DESTINATION ${CMAKE_INSTALL_DATADIR}/tournoi-bolidor/traductions)
else()
  message(WARNING "qtbase_fr.qm introuvable (paquet qt6-translations-l10n) : il ne sera pas installé")
endif()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${BOLIDOR_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${BOLIDOR_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${BOLIDOR_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${BOLIDOR_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/tournoi-bolidor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNG sizes are rendered from the SVG once, with rsvg-convert, and kept in packaging/icones.
foreach(taille 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icones/tournoi-bolidor-${taille}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps
          RENAME tournoi-bolidor.png)
endforeach()
