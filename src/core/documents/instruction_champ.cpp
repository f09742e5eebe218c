/*
 * Turns a field's instruction into what the merge needs, and shows a value the way that field
 * would. Decouper splits the pieces into words, and a nested field's result always joins a word
 * that is not bare. AnalyserInstruction reads the genre from the first bare word. It then walks
 * the other words: \b, \f, \*, \# and \@ each take the word after them, and every other word that
 * is not a switch becomes an argument. ValeurAffichee applies the collected picture, case and
 * surrounding texts to one value.
 */
#include "core/documents/instruction_champ.h"

#include "core/documents/format_champ.h"

namespace bolidor {

namespace {

// libre is cleared as soon as a quote or nested result joins the word, so a quoted "\b" is never a
// switch; debutLibre stays set, so \#"0,00" is still read as a picture written against its switch.
struct Jeton {
    QString texte;
    bool libre = false;       // a bare word, which may be a switch
    bool debutLibre = false;  // the word starts bare (\#"0,00" is a switch and its picture)
};

// Splits the instruction the way Word reads field codes: blanks separate words, double quotes hold
// blanks, and inside quotes \\ and \" stand for \ and ". A nested field's result joins the word it
// stands in, blanks included.
std::vector<Jeton> Decouper(const std::vector<MorceauInstruction>& morceaux) {
    std::vector<Jeton> jetons;
    Jeton courant;
    bool dansMot = false;
    bool guillemets = false;
    // A word is kept only if one was started, so runs of blanks add nothing; a quoted "" does
    // start one and gives a word with empty text.
    auto finir = [&] {
        if (dansMot) {
            jetons.push_back(courant);
        }
        courant = Jeton();
        dansMot = false;
    };
    for (const MorceauInstruction& m : morceaux) {
        // A nested result extends the current word even inside quotes, and its blanks never split
        // it.
        if (m.resultat) {
            if (!dansMot) {
                dansMot = true;
                courant.libre = false;
            }
            courant.texte += m.texte;
            continue;
        }
        const QString& t = m.texte;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (guillemets) {
                if (c == u'\\' && i + 1 < t.size() && (t.at(i + 1) == u'\\' || t.at(i + 1) == u'"')) {
                    courant.texte += t.at(++i);
                } else if (c == u'"') {
                    guillemets = false;
                } else {
                    courant.texte += c;
                }
                continue;
            }
            if (c == u'"') {
                if (!dansMot) {
                    dansMot = true;
                    courant.libre = false;
                } else {
                    courant.libre = false;
                }
                guillemets = true;
                continue;
            }
            // Only blanks outside quotes end a word: a"b c" stays one word, ab c.
            if (c.isSpace()) {
                finir();
                continue;
            }
            if (!dansMot) {
                dansMot = true;
                courant.libre = true;
                courant.debutLibre = true;
            }
            courant.texte += c;
        }
    }
    finir();
    return jetons;
}

// The letter is compared without case, so \B counts as \b, whereas EstOptionCollee compares it
// exactly.
bool EstOption(const Jeton& j, QChar lettre) {
    return j.libre && j.texte.size() == 2 && j.texte.at(0) == u'\\' &&
           j.texte.at(1).toLower() == lettre.toLower();
}

// A picture switch written against its picture: \#0,00 or \@"dd/MM".
bool EstOptionCollee(const Jeton& j, QChar lettre) {
    return j.debutLibre && j.texte.size() > 2 && j.texte.at(0) == u'\\' && j.texte.at(1) == lettre;
}

}  // namespace

GenreChamp GenreDuMot(const QString& premierMot) {
    const QString mot = premierMot.toUpper();
    if (mot == QStringLiteral("MERGEFIELD")) {
        return GenreChamp::Fusion;
    }
    if (mot == QStringLiteral("NEXT")) {
        return GenreChamp::Suivant;
    }
    if (mot == QStringLiteral("INCLUDETEXT")) {
        return GenreChamp::Inclusion;
    }
    if (mot == QStringLiteral("MERGEREC") || mot == QStringLiteral("MERGESEQ")) {
        return GenreChamp::NumeroEnregistrement;
    }
    if (mot == QStringLiteral("IF")) {
        return GenreChamp::Condition;
    }
    return GenreChamp::Autre;
}

bool EstChampFusionne(GenreChamp genre) {
    return genre != GenreChamp::Autre;
}

InstructionChamp AnalyserInstruction(const std::vector<MorceauInstruction>& morceaux) {
    InstructionChamp instruction;
    const std::vector<Jeton> jetons = Decouper(morceaux);
    // An instruction that starts with a quoted word or a nested result gets no genre and stays
    // Autre with empty fields.
    if (jetons.empty() || !jetons.front().libre) {
        return instruction;
    }
    instruction.genre = GenreDuMot(jetons.front().texte);
    bool argumentLu = false;
    for (size_t i = 1; i < jetons.size(); ++i) {
        const Jeton& j = jetons[i];
        const bool suivantExiste = i + 1 < jetons.size();
        // A switch that is the last word has nothing to take; it falls through to the branch that
        // ignores switches without argument.
        if (EstOption(j, u'b') && suivantExiste) {
            instruction.avant = jetons[++i].texte;
        } else if (EstOption(j, u'f') && suivantExiste) {
            instruction.apres = jetons[++i].texte;
        } else if (EstOption(j, u'*') && suivantExiste) {
            // Formats other than the four case words, such as MERGEFORMAT, are taken off and
            // dropped, and casse keeps its earlier value.
            const QString format = jetons[++i].texte;
            const QString f = format.toLower();
            if (f == QStringLiteral("upper") || f == QStringLiteral("lower") || f == QStringLiteral("caps") ||
                f == QStringLiteral("firstcap")) {
                instruction.casse = f;
            }
        } else if (EstOption(j, u'#') && suivantExiste) {
            instruction.nombre = jetons[++i].texte;
        } else if (EstOption(j, u'@') && suivantExiste) {
            instruction.date = jetons[++i].texte;
        } else if (EstOptionCollee(j, u'#')) {
            // For \#0,00 the picture is "0,00".
            instruction.nombre = j.texte.mid(2);
        } else if (EstOptionCollee(j, u'@')) {
            instruction.date = j.texte.mid(2);
        } else if (j.libre && j.texte.startsWith(u'\\')) {
            // switches without argument (\m, \v, \c ...) change nothing here
        } else {
            // argument keeps only the first word that is not a switch: MERGEFIELD Nom \b "M. "
            // gives Nom, while arguments collects every such word.
            if (!argumentLu) {
                instruction.argument = j.texte;
                argumentLu = true;
            }
            instruction.arguments.append(j.texte);
        }
    }
    return instruction;
}

InstructionChamp AnalyserInstruction(const QString& texte) {
    return AnalyserInstruction({{texte, false}});
}

QString ValeurAffichee(const InstructionChamp& instruction, const QString& valeur, QChar decimale) {
    // An empty value gives empty text, without the \b and \f texts.
    if (valeur.isEmpty()) {
        return {};
    }
    QString v = valeur;
    // When both pictures are given, the numeric one wins and the date picture is not applied.
    if (!instruction.nombre.isEmpty()) {
        v = FormaterNombre(v, instruction.nombre, decimale);
    } else if (!instruction.date.isEmpty()) {
        v = FormaterDate(v, instruction.date);
    }
    if (instruction.casse == QStringLiteral("upper")) {
        v = v.toUpper();
    } else if (instruction.casse == QStringLiteral("lower")) {
        v = v.toLower();
    } else if (instruction.casse == QStringLiteral("firstcap")) {
        // Only the first character is raised; the value is known not to be empty here.
        v[0] = v.at(0).toUpper();
    } else if (instruction.casse == QStringLiteral("caps")) {
        // A letter starts a word at the start, after a blank or after a hyphen; any other
        // non-letter, such as an apostrophe, does not: "jean-paul o'neil" gives "Jean-Paul
        // O'neil".
        bool debutMot = true;
        for (QChar& c : v) {
            if (c.isLetter()) {
                if (debutMot) {
                    c = c.toUpper();
                }
                debutMot = false;
            } else {
                debutMot = c.isSpace() || c == u'-';
            }
        }
    }
    return instruction.avant + v + instruction.apres;
}

}  // namespace bolidor
