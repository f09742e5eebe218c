# Precompiled headers: Qt's and the standard library's headers are most of what every file compiles, so each
# target parses them once. BOLIDOR_PCH=OFF builds without them (to check that every file includes what it uses).
option(BOLIDOR_PCH "Precompile the headers most files include" ON)

set(BOLIDOR_ENTETES_NOYAU
    <QString> <QStringList> <QVariant> <QSqlQuery> <QDateTime> <QHash> <QFile> <QDir> <QFileInfo> <QLocale>
    <algorithm> <functional> <map> <memory> <optional> <set> <unordered_map> <vector>)
set(BOLIDOR_ENTETES_FENETRES
    <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QComboBox> <QTreeWidget>
    <QHeaderView> <QBoxLayout> <QGridLayout> <QGroupBox> <QKeyEvent> <QTimer> <QMdiSubWindow>)
set(BOLIDOR_ENTETES_TESTS <gtest/gtest.h> <QTemporaryDir>)

# bolidor_entetes_precompilees(cible noyau|fenetres [tests])
function(bolidor_entetes_precompilees cible genre)
  if(NOT BOLIDOR_PCH)
    return()
  endif()
  set(entetes ${BOLIDOR_ENTETES_NOYAU})
  if(genre STREQUAL "fenetres")
    list(APPEND entetes ${BOLIDOR_ENTETES_FENETRES})
  endif()
  if("tests" IN_LIST ARGN)
    list(APPEND entetes ${BOLIDOR_ENTETES_TESTS})
  endif()
  target_precompile_headers(${cible} PRIVATE ${entetes})
endfunction()
