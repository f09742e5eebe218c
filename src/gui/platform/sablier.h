#pragma once

#include "core/platform/invites.h"

namespace bolidor {

struct Contexte;

// The hourglass for a long piece of work (a print), for as long as the object lives. A message the
// work shows meanwhile is shown with the usual arrow, and the hourglass comes back after it.
class Sablier : public Invites {
  public:
    explicit Sablier(Contexte& contexte);
    ~Sablier() override;
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;

    void informer(const QString& titre, const QString& texte, Icone icone) override;
    bool demanderOuiNon(const QString& titre, const QString& texte, Icone icone,
                        bool nonParDefaut = false) override;
    QString choisirFichier(const QString& titre, const QString& dossier, const QString& filtre,
                           const QString& nomInitial) override;
    QString demanderTexte(const QString& titre, const QString& texte, const QString& valeurInitiale,
                          bool* ok) override;
    void ouvrirDocument(const QString& chemin) override;

  private:
    // Runs a prompt of the program's own prompts without the hourglass.
    template <typename F>
    auto sansSablier(F&& invite);

    Contexte& contexte_;
    Invites* precedentes_;
};

}  // namespace bolidor
