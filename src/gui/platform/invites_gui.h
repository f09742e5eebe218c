#pragma once

#include <QPointer>
#include <QWidget>

#include "core/platform/invites.h"

namespace bolidor {

// Prompts shown with message boxes and file dialogs, over the given parent window.
class InvitesGui : public Invites {
  public:
    explicit InvitesGui(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void informer(const QString& titre, const QString& texte, Icone icone) override;
    bool demanderOuiNon(const QString& titre, const QString& texte, Icone icone,
                        bool nonParDefaut = false) override;
    Reponse demanderOuiNonAnnuler(const QString& titre, const QString& texte, Icone icone) override;
    QString choisirFichier(const QString& titre, const QString& dossier, const QString& filtre,
                           const QString& nomInitial) override;
    QString demanderTexte(const QString& titre, const QString& texte, const QString& valeurInitiale,
                          bool* ok) override;
    // A line of text that may not be blank: the question stays open, siVide under the box, until
    // something is typed or it is cancelled (ok false).
    QString demanderTexteRequis(const QString& titre, const QString& texte, const QString& siVide, bool* ok);
    void ouvrirDocument(const QString& chemin) override;
    QString demanderMotDePasse(const QString& titre, const QString& texte, bool* ok) override;
    std::unique_ptr<Invites> pourFenetre(QObject* fenetre) override;

  private:
    QWidget* fenetre() const;
    QPointer<QWidget> parent_;
};

// The same through any prompts: other prompts than these (tests' scripted ones) are asked again,
// with siVide under the question, until something is typed or the question is cancelled.
QString DemanderTexteRequis(Invites& invites, const QString& titre, const QString& texte,
                            const QString& siVide, bool* ok);

}  // namespace bolidor
