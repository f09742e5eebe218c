#include "core/documents/modele_fusion.h"

#include <cstring>

#include "core/documents/xml_docx.h"

namespace bolidor {

namespace {

pugi::xml_node AncetreCommun(pugi::xml_node a, pugi::xml_node b) {
    std::vector<pugi::xml_node> chaine;
    for (pugi::xml_node n = a; n; n = n.parent()) {
        chaine.push_back(n);
    }
    for (pugi::xml_node n = b; n; n = n.parent()) {
        for (const pugi::xml_node& c : chaine) {
            if (c == n) {
                return n;
            }
        }
    }
    return {};
}

// The child of ancetre that holds noeud (or noeud itself).
pugi::xml_node Sommet(pugi::xml_node noeud, pugi::xml_node ancetre) {
    pugi::xml_node n = noeud;
    while (n && n.parent() != ancetre) {
        n = n.parent();
    }
    return n;
}

bool Sous(pugi::xml_node noeud, pugi::xml_node racine) {
    for (pugi::xml_node n = noeud; n; n = n.parent()) {
        if (n == racine) {
            return true;
        }
    }
    return false;
}

bool DansParagraphe(pugi::xml_node n) {
    return static_cast<bool>(Ancetre(n, "w:p"));
}

pugi::xml_node NouvelleMarque(pugi::xml_node parent, pugi::xml_node avant, int champ, bool instruction) {
    pugi::xml_node m = avant ? parent.insert_child_before(ModeleFusion::kMarque, avant)
                             : parent.append_child(ModeleFusion::kMarque);
    m.append_attribute("n") = champ;
    if (instruction) {
        m.append_attribute("i") = 1;
    }
    return m;
}

// What a replacement takes out goes to the bin, alive until every replacement is done: a damaged
// template can list a field inside another one's range, and a node destroyed while another
// replacement still names it would be a use after free.
void Jeter(pugi::xml_node corbeille, pugi::xml_node noeud) {
    if (!corbeille.append_move(noeud)) {
        noeud.parent().remove_child(noeud);
    }
}

// Replaces the field that runs from debut to fin (both included, in document order) by a marker.
// A field inside one paragraph loses its runs; a field spread over paragraphs of one container joins
// the first paragraph's head with the last one's tail, whose paragraph mark is the one that stays (the
// others were inside the field). Anything else is left alone.
bool RemplacerPlage(pugi::xml_node debut, pugi::xml_node fin, int champ, bool instruction,
                    pugi::xml_node corbeille) {
    if (debut == fin) {
        NouvelleMarque(debut.parent(), debut, champ, instruction);
        Jeter(corbeille, debut);
        return true;
    }
    pugi::xml_node commun = AncetreCommun(debut, fin);
    if (!commun || commun == debut || commun == fin) {
        return false;
    }
    const pugi::xml_node hautDebut = Sommet(debut, commun);
    const pugi::xml_node hautFin = Sommet(fin, commun);
    const bool memeParagraphe = DansParagraphe(commun);
    if (!memeParagraphe && (!EstNomme(hautDebut, "w:p") || !EstNomme(hautFin, "w:p"))) {
        return false;
    }
    // Order check: the end must come after the start.
    bool ordre = false;
    for (pugi::xml_node s = hautDebut.next_sibling(); s; s = s.next_sibling()) {
        if (s == hautFin) {
            ordre = true;
            break;
        }
    }
    if (!ordre) {
        return false;
    }
    for (pugi::xml_node s = hautDebut.next_sibling(); s != hautFin;) {
        const pugi::xml_node apres = s.next_sibling();
        Jeter(corbeille, s);
        s = apres;
    }
    for (pugi::xml_node m = debut; m != hautDebut; m = m.parent()) {
        while (m.next_sibling()) {
            Jeter(corbeille, m.next_sibling());
        }
    }
    for (pugi::xml_node m = fin; m != hautFin; m = m.parent()) {
        for (pugi::xml_node s = m.previous_sibling(); s;) {
            const pugi::xml_node avant = s.previous_sibling();
            if (!EstNomme(s, "w:pPr") && !EstNomme(s, "w:rPr")) {
                Jeter(corbeille, s);
            }
            s = avant;
        }
    }
    if (memeParagraphe) {
        if (hautDebut == debut) {
            NouvelleMarque(commun, debut, champ, instruction);
        } else {
            NouvelleMarque(commun, hautDebut.next_sibling(), champ, instruction);
        }
        Jeter(corbeille, fin);
        Jeter(corbeille, debut);
        return true;
    }
    // Across paragraphs: the head of the first paragraph, the marker, then the tail of the last one,
    // under the last one's properties.
    pugi::xml_node premier = hautDebut;
    pugi::xml_node dernier = hautFin;
    Jeter(corbeille, debut);
    Jeter(corbeille, fin);
    pugi::xml_node ancre = dernier.child("w:pPr");
    for (pugi::xml_node s = premier.first_child(); s;) {
        const pugi::xml_node apres = s.next_sibling();
        if (!EstNomme(s, "w:pPr")) {
            ancre = ancre ? dernier.insert_move_after(s, ancre) : dernier.prepend_move(s);
        }
        s = apres;
    }
    NouvelleMarque(dernier, ancre ? ancre.next_sibling() : dernier.first_child(), champ, instruction);
    Jeter(corbeille, premier);
    return true;
}

QString TexteLitteral(const std::vector<PartieInstruction>& parties) {
    QString t;
    for (const PartieInstruction& p : parties) {
        if (p.champ >= 0) {
            break;
        }
        t += p.texte;
    }
    return t;
}

}  // namespace

GenreChamp GenreDesParties(const std::vector<PartieInstruction>& parties) {
    const QString t = TexteLitteral(parties).trimmed();
    qsizetype fin = 0;
    while (fin < t.size() && !t.at(fin).isSpace()) {
        ++fin;
    }
    return GenreDuMot(t.left(fin));
}

struct ModeleFusion::Ouvert {
    pugi::xml_node debut;
    bool resultat = false;
    pugi::xml_node runResultat;
    std::vector<PartieInstruction> parties;
    QString texteResultat;

    void ajouterTexte(const QString& t) {
        if (parties.empty() || parties.back().champ >= 0) {
            parties.push_back({});
        }
        parties.back().texte += t;
    }
};

int ModeleFusion::nouveauChamp(std::vector<PartieInstruction> parties, pugi::xml_node runFormat,
                               QString resultat) {
    ChampModele c;
    c.genre = GenreDesParties(parties);
    c.parties = std::move(parties);
    c.resultatAffiche = std::move(resultat);
    bool imbrique = false;
    for (const PartieInstruction& p : c.parties) {
        imbrique = imbrique || p.champ >= 0;
    }
    if (!imbrique) {
        c.fixe = true;
        c.instruction = AnalyserInstruction(TexteLitteral(c.parties));
    }
    if (const pugi::xml_node rPr = runFormat.child("w:rPr")) {
        c.format = formats_.append_copy(rPr);
    }
    champs_.push_back(std::move(c));
    return static_cast<int>(champs_.size()) - 1;
}

void ModeleFusion::terminer(int champ, pugi::xml_node debut, pugi::xml_node fin, std::vector<Ouvert>& pile) {
    const GenreChamp genre = champs_[size_t(champ)].genre;
    if (!pile.empty()) {
        Ouvert& parent = pile.back();
        const GenreChamp genreParent = GenreDesParties(parent.parties);
        if (!parent.resultat) {
            if (EstChampFusionne(genreParent)) {
                // Evaluated with its parent, whose whole range is replaced.
                parent.parties.push_back({QString(), champ});
            } else if (EstChampFusionne(genre)) {
                remplacements_.push_back({debut, fin, champ, true});
            }
            return;
        }
        if (EstChampFusionne(genreParent)) {
            return;  // part of a result that the merge replaces
        }
    }
    if (EstChampFusionne(genre)) {
        remplacements_.push_back({debut, fin, champ, false});
    }
}

void ModeleFusion::preparer(pugi::xml_node racine) {
    std::vector<Ouvert> pile;
    remplacements_.clear();
    pugi::xml_node n = Suivant(racine, racine);
    while (n) {
        const char* nom = n.name();
        if (std::strcmp(nom, "w:fldSimple") == 0) {
            QString resultat;
            for (pugi::xml_node t = Suivant(n, n); t; t = Suivant(t, n)) {
                if (EstNomme(t, "w:t")) {
                    resultat += Texte(t.child_value());
                }
            }
            const int id =
                nouveauChamp({{Texte(n.attribute("w:instr").value()), -1}}, n.child("w:r"), resultat);
            terminer(id, n, n, pile);
            n = SuivantApres(n, racine);
            continue;
        }
        if (std::strcmp(nom, "w:fldChar") == 0) {
            const pugi::xml_node run = Ancetre(n, "w:r");
            const char* type = n.attribute("w:fldCharType").value();
            if (run && std::strcmp(type, "begin") == 0) {
                pile.push_back({});
                pile.back().debut = run;
            } else if (!pile.empty() && std::strcmp(type, "separate") == 0) {
                pile.back().resultat = true;
            } else if (run && !pile.empty() && std::strcmp(type, "end") == 0) {
                Ouvert o = std::move(pile.back());
                pile.pop_back();
                const int id = nouveauChamp(std::move(o.parties), o.runResultat ? o.runResultat : o.debut,
                                            o.texteResultat);
                if (!pile.empty() && pile.back().resultat) {
                    pile.back().texteResultat += champs_[size_t(id)].resultatAffiche;
                }
                terminer(id, o.debut, run, pile);
            }
        } else if (std::strcmp(nom, "w:instrText") == 0) {
            if (!pile.empty() && !pile.back().resultat) {
                pile.back().ajouterTexte(Texte(n.child_value()));
            }
        } else if (std::strcmp(nom, "w:t") == 0) {
            if (!pile.empty() && pile.back().resultat) {
                if (!pile.back().runResultat) {
                    pile.back().runResultat = Ancetre(n, "w:r");
                }
                pile.back().texteResultat += Texte(n.child_value());
            }
        }
        n = Suivant(n, racine);
    }
    // Last found first: a replacement never moves the nodes of one found before it out of reach. In a
    // damaged template one may still lie inside another's range: what the other took out is skipped.
    pugi::xml_node corbeille = racine.root().append_child("bolidor:corbeille");
    for (auto it = remplacements_.rbegin(); it != remplacements_.rend(); ++it) {
        if (Sous(it->debut, racine) && Sous(it->fin, racine)) {
            RemplacerPlage(it->debut, it->fin, it->champ, it->instruction, corbeille);
        }
    }
    racine.root().remove_child(corbeille);
    remplacements_.clear();
}

int ModeleFusion::champDe(pugi::xml_node marque) const {
    const int n = marque.attribute("n").as_int(-1);
    return (n >= 0 && n < static_cast<int>(champs_.size())) ? n : -1;
}

bool ModeleFusion::DansInstruction(pugi::xml_node marque) {
    return marque.attribute("i").as_bool();
}

}  // namespace bolidor
