#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <memory>

#include "core/platform/copie_base.h"
#include "core/platform/parametres_serveur.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace bolidor {

struct Contexte;

// The server a file base is copied to: host, port, base, user and password. The password stays in
// memory, never written anywhere.
class FrmCopieServeur : public QDialog {
    Q_OBJECT
  public:
    // propose: the settings file's server, when it names one; remarque: why the dialog is shown again
    // ("" the first time).
    FrmCopieServeur(const ParametresServeur& propose, const QString& remarque, QWidget* parent = nullptr);

    ParametresServeur parametres() const;

  private:
    void accepter();

    ParametresServeur propose_;
    QLineEdit* TxtHote_ = nullptr;
    QSpinBox* TxtPort_ = nullptr;
    QLineEdit* TxtBase_ = nullptr;
    QLineEdit* TxtUtilisateur_ = nullptr;
    QLineEdit* TxtMotDePasse_ = nullptr;
    QLabel* LblRemarque_ = nullptr;
};

// The progress bar of a copy of a whole base: shown from its first rows until the last one, without a
// cancel button (a copy is all or nothing, and short), the window repainting as the rows go.
class BarreCopie {
  public:
    BarreCopie(const QString& titre, QWidget* parent);
    ~BarreCopie();
    BarreCopie(const BarreCopie&) = delete;
    BarreCopie& operator=(const BarreCopie&) = delete;
    ProgressionCopie progression();

  private:
    QString titre_;
    QWidget* parent_;
    std::unique_ptr<QProgressDialog> fenetre_;
    QElapsedTimer depuisDessin_;
};

// "Copier la base vers un serveur…": the server asked (the settings file's proposed), then the copy
// with a progress bar; asked again when the server wants a password.
void CopierVersServeurDepuisMenu(Contexte& contexte, QWidget* parent);

// "Copier la base du serveur dans un fichier…": a new file chosen, then the copy with a progress bar.
void CopierDansFichierDepuisMenu(Contexte& contexte, QWidget* parent);

}  // namespace bolidor
