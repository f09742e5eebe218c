// The list numbering that included documents bring along.
#include <algorithm>

#include "core/documents/inclusion.h"
#include "core/documents/inclusion_inclus.h"
#include "core/documents/xml_docx.h"

namespace bolidor {

namespace {

// The last child of paragraph properties that the schema puts before w:numPr (Word refuses
// properties out of order).
pugi::xml_node DernierAvantNumerotation(pugi::xml_node pPr) {
    pugi::xml_node dernier;
    for (pugi::xml_node c = pPr.first_child(); c; c = c.next_sibling()) {
        for (const char* nom :
             {"w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl"}) {
            if (EstNomme(c, nom)) {
                dernier = c;
            }
        }
    }
    return dernier;
}

}  // namespace

void Inclusions::importerNumerotation(Inclus& inclus, const PaquetDocx& source, const QString& partie) {
    if (!ChargerXml(source.partie(PartieLiee(source, partie, QStringLiteral("numbering"))),
                    inclus.numerotation)) {
        return;
    }
    for (const pugi::xml_node& bloc : inclus.blocs) {
        renumeroter(inclus, bloc);
    }
}

// Gives the list numbers used below racine their numbers in the result.
void Inclusions::renumeroter(Inclus& inclus, pugi::xml_node racine) {
    if (!inclus.numerotation.document_element()) {
        return;
    }
    for (pugi::xml_node n = Suivant(racine, racine); n; n = Suivant(n, racine)) {
        if (EstNomme(n, "w:numId") && EstNomme(n.parent(), "w:numPr")) {
            pugi::xml_attribute val = n.attribute("w:val");
            const QString numero = numeroImporte(inclus, Texte(val.value()));
            if (!numero.isEmpty()) {
                val.set_value(Utf8(numero).constData());
            }
        }
    }
}

// The number in the result of the included document's list numero, its definitions copied the first
// time; empty when the included document does not define it (or for 0, "no list").
QString Inclusions::numeroImporte(Inclus& inclus, const QString& numero) {
    if (numero.isEmpty() || numero == u'0') {
        return {};
    }
    if (const auto it = inclus.numeros.constFind(numero); it != inclus.numeros.constEnd()) {
        return *it;
    }
    const pugi::xml_node racineSource = inclus.numerotation.document_element();
    const pugi::xml_node num =
        racineSource.find_child_by_attribute("w:num", "w:numId", Utf8(numero).constData());
    const QString abstrait = Texte(num.child("w:abstractNumId").attribute("w:val").value());
    const pugi::xml_node definition =
        racineSource.find_child_by_attribute("w:abstractNum", "w:abstractNumId", Utf8(abstrait).constData());
    if (!num || !definition) {
        return {};
    }
    if (partieNumerotation_.isEmpty()) {
        partieNumerotation_ =
            creerPartie(QStringLiteral("numbering.xml"), "numbering",
                        "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml",
                        "w:numbering", numerotation_);
    }
    pugi::xml_node racine = numerotation_.document_element();
    // Definitions come before the numbers that use them, and both before the clean-up marker.
    pugi::xml_node premierNum = racine.child("w:num");
    const pugi::xml_node fin = racine.child("w:numIdMacAtCleanup");
    QString nouvelAbstrait = inclus.abstraits.value(abstrait);
    if (nouvelAbstrait.isEmpty()) {
        nouvelAbstrait = QString::number(prochainAbstrait_++);
        const pugi::xml_node avant = premierNum ? premierNum : fin;
        pugi::xml_node copie =
            avant ? racine.insert_copy_before(definition, avant) : racine.append_copy(definition);
        copie.attribute("w:abstractNumId").set_value(Utf8(nouvelAbstrait).constData());
        // Word joins lists of the same identifier; the template may have made one alike.
        copie.remove_child("w:nsid");
        inclus.abstraits.insert(abstrait, nouvelAbstrait);
    }
    const QString nouveau = QString::number(prochainNumero_++);
    pugi::xml_node copie = fin ? racine.insert_copy_before(num, fin) : racine.append_copy(num);
    copie.attribute("w:numId").set_value(Utf8(nouveau).constData());
    copie.child("w:abstractNumId").attribute("w:val").set_value(Utf8(nouvelAbstrait).constData());
    inclus.numeros.insert(numero, nouveau);
    numerotationModifiee_ = true;
    return nouveau;
}

// Each time a document is taken in, its lists start again at 1 (the second letter of a merge lists
// its table's pilots from 1, not from where the first letter stopped).
void Inclusions::recommencerListes(pugi::xml_node debut, pugi::xml_node fin) {
    if (!numerotation_.document_element()) {
        return;
    }
    QHash<QString, QString> nouveaux;
    for (pugi::xml_node bloc = debut; bloc; bloc = bloc.next_sibling()) {
        for (pugi::xml_node p = bloc; p; p = Suivant(p, bloc)) {
            if (!EstNomme(p, "w:p")) {
                continue;
            }
            pugi::xml_node pPr = p.child("w:pPr");
            pugi::xml_node numPr = pPr.child("w:numPr");
            pugi::xml_node numPrStyle;
            if (!numPr) {
                numPrStyle = styles_.document_element()
                                 .find_child_by_attribute("w:style", "w:styleId",
                                                          pPr.child("w:pStyle").attribute("w:val").value())
                                 .child("w:pPr")
                                 .child("w:numPr");
            }
            const QString numero =
                Texte((numPr ? numPr : numPrStyle).child("w:numId").attribute("w:val").value());
            if (numero.isEmpty() || numero == u'0') {
                continue;
            }
            QString& remplace = nouveaux[numero];
            if (remplace.isEmpty()) {
                remplace = numerosUtilises_.contains(numero) ? numeroRecommence(numero) : numero;
                numerosUtilises_.insert(numero);
            }
            if (remplace == numero) {
                continue;
            }
            if (!numPr) {
                // Numbered through its style: the paragraph names the restarted list itself.
                pPr = pPr ? pPr : p.prepend_child("w:pPr");
                const pugi::xml_node avant = DernierAvantNumerotation(pPr);
                numPr = avant ? pPr.insert_child_after("w:numPr", avant) : pPr.prepend_child("w:numPr");
                numPr.append_child("w:ilvl").append_attribute("w:val") =
                    numPrStyle.child("w:ilvl") ? numPrStyle.child("w:ilvl").attribute("w:val").value() : "0";
                numPr.append_child("w:numId").append_attribute("w:val") = "";
            }
            numPr.child("w:numId").attribute("w:val").set_value(Utf8(remplace).constData());
        }
        if (bloc == fin) {
            break;
        }
    }
}

// A new number for the list numero that starts each level again.
QString Inclusions::numeroRecommence(const QString& numero) {
    pugi::xml_node racine = numerotation_.document_element();
    const pugi::xml_node num = racine.find_child_by_attribute("w:num", "w:numId", Utf8(numero).constData());
    const pugi::xml_node abstrait = racine.find_child_by_attribute(
        "w:abstractNum", "w:abstractNumId", num.child("w:abstractNumId").attribute("w:val").value());
    if (!num || !abstrait) {
        return numero;
    }
    const QString nouveau = QString::number(prochainNumero_++);
    const pugi::xml_node fin = racine.child("w:numIdMacAtCleanup");
    pugi::xml_node copie = fin ? racine.insert_child_before("w:num", fin) : racine.append_child("w:num");
    copie.append_attribute("w:numId") = Utf8(nouveau).constData();
    copie.append_child("w:abstractNumId").append_attribute("w:val") =
        num.child("w:abstractNumId").attribute("w:val").value();
    for (pugi::xml_node niveau : abstrait.children("w:lvl")) {
        pugi::xml_node override = copie.append_child("w:lvlOverride");
        override.append_attribute("w:ilvl") = niveau.attribute("w:ilvl").value();
        override.append_child("w:startOverride").append_attribute("w:val") =
            niveau.child("w:start") ? niveau.child("w:start").attribute("w:val").value() : "1";
    }
    numerotationModifiee_ = true;
    return nouveau;
}

}  // namespace bolidor
