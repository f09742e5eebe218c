# The Debian package: tournoi-bolidor_<version>_amd64.deb, built by "cpack -G DEB" (scripts/paquet.sh).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tournoi-bolidor")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Tournoi de Bolidor")
set(BOLIDOR_MAINTENEUR "Tournoi de Bolidor <tournoi-bolidor@example.org>" CACHE STRING
    "Maintainer named in the Debian package")
set(CPACK_PACKAGE_CONTACT "${BOLIDOR_MAINTENEUR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gestion des tournois du jeu de course Bolidor")
set(CPACK_PACKAGE_DESCRIPTION
    "Inscriptions, essais, placement des pilotes aux tables, feuilles de course, classements, documents imprimés et export tableur.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so invisible to dpkg-shlibdeps: Qt's SQLite driver and its window-system plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-writer")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package test builds a Release package in its own folder, unpacks it into a temporary root and
# starts the installed program with an empty home folder. A few minutes on two cores (less with
# ccache): it has its own label, "paquet", and starts first.
if(BOLIDOR_TESTS)
  add_test(NAME Paquet.InstalleEtPremierDemarrage
           COMMAND ${CMAKE_SOURCE_DIR}/tests/paquet/essai_paquet.sh ${CMAKE_BINARY_DIR}/paquet)
  set_tests_properties(Paquet.InstalleEtPremierDemarrage PROPERTIES LABELS paquet TIMEOUT 1800 COST 2000)
endif()
