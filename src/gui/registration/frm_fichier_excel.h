#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace bolidor {

struct Contexte;

// "Import du fichier Excell": imports the lines when it is shown, listing each one as it goes, with
// the progress of the file; it cannot be closed until the import has ended.
class FrmFichierExcel : public QDialog {
    Q_OBJECT
  public:
    FrmFichierExcel(Contexte& contexte, QStringList lignes, QWidget* parent = nullptr);

    bool enCours() const { return enCours_; }

  protected:
    void showEvent(QShowEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void reject() override;

  private:
    void importer();

    Contexte& contexte_;
    QStringList lignes_;
    bool demarre_ = false;
    bool enCours_ = false;
    QListWidget* LstExcel_ = nullptr;
    QProgressBar* BarreProgression_ = nullptr;
    QLabel* LblBilan_ = nullptr;
    QPushButton* CmdFermer_ = nullptr;
};

}  // namespace bolidor
