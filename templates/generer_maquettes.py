#!/usr/bin/env python3
"""Builds the Word templates shipped with Tournoi de Bolidor (templates/dist/*.dotx).

Detail templates are catalogue merges: a table with a heading row and one row per record. Final
templates are form letters: a title block, then the detail document taken in by an INCLUDETEXT field
whose path comes from the "Resultats" field. Every page carries its number in the footer.

Run:  python3 templates/generer_maquettes.py [output folder]   (default: templates/dist)
Only the standard library is used; the output is the same byte for byte on every run.
"""

import os
import sys
import zipfile
from xml.sax.saxutils import escape

# A4, 2 cm margins; the text is 9638 twips wide in portrait, 14570 in landscape.
PAGE_W, PAGE_H, MARGE = 11906, 16838, 1134
LARGEUR = PAGE_W - 2 * MARGE
LARGEUR_PAYSAGE = PAGE_H - 2 * MARGE
# Rows the judge writes in by hand: at least 8 mm (454 twips) high.
HAUTEUR_A_REMPLIR = 480

BLEU_FONCE = "1F4E79"
BLEU_CLAIR = "DEEAF6"
# Heading of the columns the judge fills in at the table.
BLEU_SAISIE = "5B9BD5"
GRIS_BORD = "8EA9C1"
POLICE = "Arial"

NS = (
    'xmlns:wpc="http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas" '
    'xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" '
    'xmlns:o="urn:schemas-microsoft-com:office:office" '
    'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
    'xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math" '
    'xmlns:v="urn:schemas-microsoft-com:vml" '
    'xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" '
    'xmlns:w10="urn:schemas-microsoft-com:office:word" '
    'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
    'xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml" '
    'xmlns:wne="http://schemas.microsoft.com/office/word/2006/wordml" '
    'mc:Ignorable="w14"'
)
DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'


# --- Runs, fields, paragraphs -------------------------------------------------------------------

def rpr(gras=False, couleur=None, taille=None):
    s = ""
    if gras:
        s += "<w:b/><w:bCs/>"
    if couleur:
        s += f'<w:color w:val="{couleur}"/>'
    if taille:
        s += f'<w:sz w:val="{taille}"/><w:szCs w:val="{taille}"/>'
    return f"<w:rPr>{s}</w:rPr>" if s else ""


def run(texte, **fmt):
    return f'<w:r>{rpr(**fmt)}<w:t xml:space="preserve">{escape(texte)}</w:t></w:r>'


def champ(instruction, affiche, **fmt):
    """A complex field as Word writes it: begin, instruction, separate, shown result, end."""
    p = rpr(**fmt)
    return (f'<w:r>{p}<w:fldChar w:fldCharType="begin"/></w:r>'
            f'<w:r>{p}<w:instrText xml:space="preserve"> {escape(instruction)} </w:instrText></w:r>'
            f'<w:r>{p}<w:fldChar w:fldCharType="separate"/></w:r>'
            f'<w:r>{p}<w:t xml:space="preserve">{escape(affiche)}</w:t></w:r>'
            f'<w:r>{p}<w:fldChar w:fldCharType="end"/></w:r>')


def fusion(nom, avant=None, apres=None, image=None, **fmt):
    """A MERGEFIELD; names with blanks take underscores, as Word names the columns of a text file."""
    instruction = "MERGEFIELD " + nom.replace(" ", "_")
    if image:
        instruction += f' \\# "{image}"'
    if avant:
        instruction += f' \\b "{avant}"'
    if apres:
        instruction += f' \\f "{apres}"'
    return champ(instruction, "«" + nom + "»", **fmt)


def inclusion(champ_chemin):
    """INCLUDETEXT whose path is the result of a nested MERGEFIELD."""
    debut = '<w:r><w:fldChar w:fldCharType="begin"/></w:r>'
    fin = '<w:r><w:fldChar w:fldCharType="end"/></w:r>'
    sep = '<w:r><w:fldChar w:fldCharType="separate"/></w:r>'
    return (debut + '<w:r><w:instrText xml:space="preserve"> INCLUDETEXT "</w:instrText></w:r>'
            + champ("MERGEFIELD " + champ_chemin, "«" + champ_chemin + "»")
            + '<w:r><w:instrText xml:space="preserve">" </w:instrText></w:r>' + sep
            + run("[Le document de la fusion précédente prend place ici.]") + fin)


def si_rempli(nom, avant, **fmt):
    """IF "{MERGEFIELD nom}" <> "" "avant{MERGEFIELD nom}" "": the text shows only when the field has a
    value, and its paragraph goes away with it otherwise."""
    p = rpr(**fmt)

    def code(texte):
        return f'<w:r>{p}<w:instrText xml:space="preserve">{escape(texte)}</w:instrText></w:r>'

    def marque(genre):
        return f'<w:r>{p}<w:fldChar w:fldCharType="{genre}"/></w:r>'

    valeur = champ("MERGEFIELD " + nom, "«" + nom + "»", **fmt)
    return (marque("begin") + code(' IF "') + valeur + code(f'" <> "" "{avant}') + valeur + code('" "" ')
            + marque("separate") + run(avant + "«" + nom + "»", **fmt) + marque("end"))


def para(contenu, style=None, jc=None, extra=""):
    ppr = ""
    if style:
        ppr += f'<w:pStyle w:val="{style}"/>'
    ppr += extra
    if jc:
        ppr += f'<w:jc w:val="{jc}"/>'
    return f"<w:p>{'<w:pPr>' + ppr + '</w:pPr>' if ppr else ''}{contenu}</w:p>"


# --- Tables -------------------------------------------------------------------------------------

def cellule(largeur, contenu, jc, entete, fond=BLEU_FONCE):
    shd = f'<w:shd w:val="clear" w:color="auto" w:fill="{fond}"/>' if entete else ""
    return (f'<w:tc><w:tcPr><w:tcW w:w="{largeur}" w:type="dxa"/>{shd}<w:vAlign w:val="center"/></w:tcPr>'
            + para(contenu, "Cellule", jc) + "</w:tc>")


def tableau(colonnes, largeur=LARGEUR):
    """colonnes: (heading, field name, width, alignment[, numeric picture]). A column without a field
    name is a blank box the judge writes in: the rows are then tall enough for a hand and left white."""
    assert sum(c[2] for c in colonnes) == largeur, [c[0] for c in colonnes]
    a_remplir = any(c[1] is None for c in colonnes)
    grille = "".join(f'<w:gridCol w:w="{c[2]}"/>' for c in colonnes)
    # Headings a size smaller, so that a narrow number column keeps its word whole.
    entete = "".join(cellule(c[2], run(c[0], gras=True, couleur="FFFFFF", taille=16), c[3], True,
                             BLEU_SAISIE if c[1] is None else BLEU_FONCE)
                     for c in colonnes)
    ligne = "".join(cellule(c[2], fusion(c[1], image=c[4] if len(c) > 4 else None) if c[1] else "", c[3],
                            False)
                    for c in colonnes)
    hauteur = f'<w:trHeight w:val="{HAUTEUR_A_REMPLIR}" w:hRule="atLeast"/>' if a_remplir else ""
    bandes = "1" if a_remplir else "0"
    return ('<w:tbl><w:tblPr><w:tblStyle w:val="GrilleBolidor"/><w:tblW w:w="5000" w:type="pct"/>'
            '<w:tblLayout w:type="fixed"/>'
            f'<w:tblLook w:val="04A0" w:firstRow="1" w:lastRow="0" w:firstColumn="0" w:lastColumn="0" '
            f'w:noHBand="{bandes}" w:noVBand="1"/></w:tblPr>'
            f"<w:tblGrid>{grille}</w:tblGrid>"
            f'<w:tr><w:trPr><w:cantSplit/><w:tblHeader/></w:trPr>{entete}</w:tr>'
            f'<w:tr><w:trPr><w:cantSplit/>{hauteur}</w:trPr>{ligne}</w:tr></w:tbl>')


# --- Parts --------------------------------------------------------------------------------------

def section(paysage):
    taille = (f'<w:pgSz w:w="{PAGE_H}" w:h="{PAGE_W}" w:orient="landscape"/>' if paysage
              else f'<w:pgSz w:w="{PAGE_W}" w:h="{PAGE_H}"/>')
    return (f'<w:sectPr><w:footerReference w:type="default" r:id="rId3"/>{taille}'
            f'<w:pgMar w:top="{MARGE}" w:right="{MARGE}" w:bottom="{MARGE}" w:left="{MARGE}" '
            'w:header="567" w:footer="567" w:gutter="0"/><w:cols w:space="708"/></w:sectPr>')


def document(corps, paysage):
    return f"{DECL}<w:document {NS}><w:body>{corps}{section(paysage)}</w:body></w:document>"


def pied(gauche, paysage):
    contenu = (gauche + '<w:r><w:tab/></w:r>' + run("Page ") + champ("PAGE", "1") + run(" sur ")
               + champ("NUMPAGES", "1"))
    # The page number sits at the right margin, wherever it is on a landscape page.
    tabulation = (f'<w:tabs><w:tab w:val="clear" w:pos="{LARGEUR}"/>'
                  f'<w:tab w:val="right" w:pos="{LARGEUR_PAYSAGE}"/></w:tabs>' if paysage else "")
    return (f"{DECL}<w:ftr {NS}>"
            + para(contenu, "PiedDePage", extra=tabulation) + "</w:ftr>")


STYLES = f"""{DECL}<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" \
xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml" \
xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="w14">\
<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="{POLICE}" w:hAnsi="{POLICE}" w:eastAsia="{POLICE}" \
w:cs="{POLICE}"/><w:sz w:val="20"/><w:szCs w:val="20"/><w:lang w:val="fr-FR" w:eastAsia="fr-FR" \
w:bidi="ar-SA"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after="0" w:line="240" \
w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>\
<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>\
<w:style w:type="character" w:default="1" w:styleId="Policepardfaut"><w:name w:val="Default Paragraph Font"/>\
<w:uiPriority w:val="1"/><w:semiHidden/><w:unhideWhenUsed/></w:style>\
<w:style w:type="table" w:default="1" w:styleId="TableauNormal"><w:name w:val="Normal Table"/>\
<w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/><w:tblPr><w:tblInd w:w="0" w:type="dxa"/>\
<w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/>\
<w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>\
<w:style w:type="numbering" w:default="1" w:styleId="Aucuneliste"><w:name w:val="No List"/>\
<w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/></w:style>\
<w:style w:type="paragraph" w:styleId="Titre"><w:name w:val="Title"/><w:basedOn w:val="Normal"/>\
<w:next w:val="Normal"/><w:qFormat/><w:pPr><w:keepNext/><w:pBdr><w:bottom w:val="single" w:sz="18" w:space="4" \
w:color="{BLEU_FONCE}"/></w:pBdr><w:spacing w:after="120"/></w:pPr><w:rPr><w:b/><w:bCs/>\
<w:color w:val="{BLEU_FONCE}"/><w:sz w:val="44"/><w:szCs w:val="44"/></w:rPr></w:style>\
<w:style w:type="paragraph" w:styleId="SousTitre"><w:name w:val="Subtitle"/><w:basedOn w:val="Normal"/>\
<w:next w:val="Normal"/><w:qFormat/><w:pPr><w:keepNext/><w:spacing w:after="240"/></w:pPr><w:rPr>\
<w:color w:val="404040"/><w:sz w:val="30"/><w:szCs w:val="30"/></w:rPr></w:style>\
<w:style w:type="paragraph" w:styleId="Intertitre"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>\
<w:next w:val="Normal"/><w:qFormat/><w:pPr><w:keepNext/><w:spacing w:before="120" w:after="120"/>\
<w:outlineLvl w:val="0"/></w:pPr><w:rPr><w:b/><w:bCs/><w:caps/><w:color w:val="{BLEU_FONCE}"/>\
<w:spacing w:val="10"/><w:sz w:val="24"/><w:szCs w:val="24"/></w:rPr></w:style>\
<w:style w:type="paragraph" w:styleId="Cellule"><w:name w:val="Cellule"/><w:basedOn w:val="Normal"/>\
<w:qFormat/><w:pPr><w:spacing w:before="50" w:after="50"/></w:pPr></w:style>\
<w:style w:type="paragraph" w:styleId="PiedDePage"><w:name w:val="footer"/><w:basedOn w:val="Normal"/>\
<w:pPr><w:pBdr><w:top w:val="single" w:sz="4" w:space="4" w:color="{GRIS_BORD}"/></w:pBdr>\
<w:tabs><w:tab w:val="right" w:pos="{LARGEUR}"/></w:tabs></w:pPr><w:rPr><w:color w:val="595959"/>\
<w:sz w:val="16"/><w:szCs w:val="16"/></w:rPr></w:style>\
<w:style w:type="table" w:styleId="GrilleBolidor"><w:name w:val="Grille Bolidor"/>\
<w:basedOn w:val="TableauNormal"/><w:uiPriority w:val="40"/><w:tblPr><w:tblStyleRowBandSize w:val="1"/>\
<w:tblBorders><w:top w:val="single" w:sz="8" w:space="0" w:color="{BLEU_FONCE}"/>\
<w:left w:val="single" w:sz="4" w:space="0" w:color="{GRIS_BORD}"/>\
<w:bottom w:val="single" w:sz="8" w:space="0" w:color="{BLEU_FONCE}"/>\
<w:right w:val="single" w:sz="4" w:space="0" w:color="{GRIS_BORD}"/>\
<w:insideH w:val="single" w:sz="4" w:space="0" w:color="{GRIS_BORD}"/>\
<w:insideV w:val="single" w:sz="4" w:space="0" w:color="{GRIS_BORD}"/></w:tblBorders>\
<w:tblCellMar><w:left w:w="85" w:type="dxa"/><w:right w:w="85" w:type="dxa"/></w:tblCellMar></w:tblPr>\
<w:tblStylePr w:type="firstRow"><w:rPr><w:b/><w:bCs/><w:color w:val="FFFFFF"/></w:rPr><w:tblPr/>\
<w:trPr><w:tblHeader/></w:trPr><w:tcPr><w:shd w:val="clear" w:color="auto" w:fill="{BLEU_FONCE}"/></w:tcPr>\
</w:tblStylePr><w:tblStylePr w:type="band2Horz"><w:tblPr/><w:tcPr><w:shd w:val="clear" w:color="auto" \
w:fill="{BLEU_CLAIR}"/></w:tcPr></w:tblStylePr></w:style></w:styles>"""


def reglages(genre):
    return (f'{DECL}<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            '<w:zoom w:percent="100"/><w:proofState w:spelling="clean" w:grammar="clean"/>'
            f'<w:mailMerge><w:mainDocumentType w:val="{genre}"/><w:dataType w:val="textFile"/>'
            '<w:activeRecord w:val="-1"/></w:mailMerge>'
            '<w:defaultTabStop w:val="708"/><w:hyphenationZone w:val="425"/>'
            '<w:characterSpacingControl w:val="doNotCompress"/>'
            '<w:compat><w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word"'
            ' w:val="15"/></w:compat><w:themeFontLang w:val="fr-FR"/><w:decimalSymbol w:val=","/>'
            '<w:listSeparator w:val=";"/></w:settings>')


TYPES = (f'{DECL}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
         '<Default Extension="xml" ContentType="application/xml"/>'
         '<Override PartName="/word/document.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"/>'
         '<Override PartName="/word/styles.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>'
         '<Override PartName="/word/settings.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>'
         '<Override PartName="/word/footer1.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml"/>'
         '<Override PartName="/docProps/core.xml" '
         'ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>'
         '<Override PartName="/docProps/app.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/></Types>')

RELS = (f'{DECL}<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'officeDocument" Target="word/document.xml"/>'
        '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/'
        'core-properties" Target="docProps/core.xml"/>'
        '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'extended-properties" Target="docProps/app.xml"/></Relationships>')

DOC_RELS = (f'{DECL}<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'styles" Target="styles.xml"/>'
            '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'settings" Target="settings.xml"/>'
            '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'footer" Target="footer1.xml"/></Relationships>')


def proprietes(titre):
    core = (f'{DECL}<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/'
            'core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
            f'<dc:title>{escape(titre)}</dc:title><dc:creator>Tournoi de Bolidor</dc:creator>'
            '<dcterms:created xsi:type="dcterms:W3CDTF">2024-01-01T00:00:00Z</dcterms:created>'
            '<dcterms:modified xsi:type="dcterms:W3CDTF">2024-01-01T00:00:00Z</dcterms:modified>'
            '</cp:coreProperties>')
    app = (f'{DECL}<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">'
           '<Application>Tournoi de Bolidor</Application><DocSecurity>0</DocSecurity></Properties>')
    return core, app


def ecrire(dossier, nom, titre, corps, genre, gauche_pied, paysage=False):
    core, app = proprietes(titre)
    parties = [
        ("[Content_Types].xml", TYPES),
        ("_rels/.rels", RELS),
        ("word/document.xml", document(corps, paysage)),
        ("word/_rels/document.xml.rels", DOC_RELS),
        ("word/styles.xml", STYLES),
        ("word/settings.xml", reglages(genre)),
        ("word/footer1.xml", pied(gauche_pied, paysage)),
        ("docProps/core.xml", core),
        ("docProps/app.xml", app),
    ]
    chemin = os.path.join(dossier, nom + ".dotx")
    with zipfile.ZipFile(chemin, "w", zipfile.ZIP_DEFLATED) as z:
        for partie, texte in parties:
            info = zipfile.ZipInfo(partie, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, texte.encode("utf-8"))
    return chemin


# --- The templates ------------------------------------------------------------------------------

C, L, R = "center", "left", "right"

DETAILS = {
    # Names get the room: a pseudonym or a team name should hold on one line.
    "EssaisFusion": ("Classement d'une séance d'essais", [
        ("Cl.", "Classement", 500, C), ("Pilote", "Pseudo", 2100, L), ("Écurie", "Ecurie", 2100, L),
        ("Total", "Total", 700, C), ("Temps", "Temps", 850, C), ("Coups", "Coups", 750, C),
        ("Erreurs", "Erreurs", 850, C), ("Pénalités", "Pénalités", 1000, C), ("Points", "Points", 788, C)]),
    # The judge of the table writes each pilot's result in the blank boxes, as the entry dialog asks
    # for it.
    "TableEssaisFusion": ("Pilotes d'une table d'essais", [
        ("N°", "Numero", 700, C), ("Pilote", "Pilote", 3138, L), ("Tête de série", "Tête de série", 800, C),
        ("Min", None, 600, C), ("Sec", None, 600, C), ("Dix.", None, 600, C), ("Coups", None, 800, C),
        ("Pneus", None, 800, C), ("Sorties", None, 800, C), ("Erreurs", None, 800, C)]),
    # The total carries its tie-break decimals; the sheet shows it rounded, as every document does.
    # Then the race sheet as the race window asks for it, to be filled in at the table: landscape for
    # the width.
    "CourseFusion": ("Feuille de course d'une table", [
        ("Grille", "Classement", 600, C), ("Pilote", "Pilote", 1970, L), ("Tête de série", "Tête de série", 800, C),
        ("Points", "Points", 700, C, "0"), ("Points pilote", "Points Pilote", 700, C),
        # Wide enough for its one word: a heading is never cut inside a word.
        ("Points écurie", "Points Ecurie", 700, C), ("Pactole", "Pactole", 860, C),
        ("Écurie", "Ecurie", 1400, L), ("Type", None, 700, C),
        ("Pn", None, 520, C), ("Fr", None, 520, C), ("Co", None, 520, C), ("Ca", None, 520, C),
        ("Mo", None, 520, C), ("TdR", None, 520, C), ("St", None, 520, C),
        ("Arr.", None, 650, C), ("Tours en tête", None, 650, C), ("PP", None, 600, C), ("PE", None, 600, C)]),
    "ClassementPiloteFusion": ("Classement des pilotes", [
        ("Cl.", "Classement", 700, C), ("Pilote", "Pseudo", 2100, L), ("N°", "Numero", 700, C),
        ("Tête de série", "Tete de serie", 1000, C), ("Classements annexes", "Classements Annexes", 1500, C),
        ("Points", "Points", 1000, C), ("Écurie", "Ecurie", 2638, L)]),
    "ClassementEcurieFusion": ("Classement des écuries", [
        ("Cl.", "Classement", 1200, C), ("Écurie", "Ecurie", 6038, L), ("Points", "Points", 2400, C)]),
}

FINALS = {
    # name: (document title, subtitle runs, heading)
    "ResultatEssais": ("Résultats d'une séance d'essais",
                       run("Séance d'essais n° ") + fusion("NumEssais") + fusion("NomCircuit", avant=" — "),
                       "Classement de la séance"),
    "TableEssais": ("Feuilles des tables d'essais",
                    run("Essais, séance n° ") + fusion("Séance") + run(", table ") + fusion("Table")
                    + fusion("NomCircuit", avant=" — "),
                    "Pilotes de la table"),
    "Tables": ("Feuilles de course des tables",
               run("Course, table ") + fusion("Table") + fusion("NomCircuit", avant=" — "),
               "Feuille de course"),
    "Classement": ("Classement des pilotes", fusion("NomCircuit"), "Classement des pilotes"),
    # Its subtitle already says "Classement des écuries".
    "ClassementEcurie": ("Classement des écuries", fusion("NomCircuit"), None),
}


# Final templates of the sheets laid on the game tables: they give the address of the results pages
# while these run on the room's network, so that pilots can follow the tournament on their phones.
AVEC_ADRESSE = {"TableEssais", "Tables"}

# The race sheet needs the width of a landscape page; its final template takes it in, so it turns too.
PAYSAGE = {"CourseFusion", "Tables"}

# Under the sheets the judges fill in, what their short headings mean.
LEGENDES = {
    "TableEssais": "Chrono en minutes, secondes et dixièmes. Pneus : T (tendres), D (durs), P (pluie).",
    "Tables": "Type de pneus : T (tendre), D (dur), P (pluie). Usure : Pn pneus, Fr freins, Co consommation, "
              "Ca carrosserie, Mo moteur, TdR tenue de route, St stand. Arr. : place à l'arrivée, ou "
              "l'abandon. PP, PE : points pilote et points écurie utilisés.",
}


def ligne_adresse():
    return para(si_rempli("AdresseResultats", "Résultats en direct : ", couleur=BLEU_FONCE),
                extra='<w:spacing w:after="200"/>')


def main():
    racine = os.path.dirname(os.path.abspath(__file__))
    dossier = sys.argv[1] if len(sys.argv) > 1 else os.path.join(racine, "dist")
    os.makedirs(dossier, exist_ok=True)
    pied_club = run("Tournoi de Bolidor")
    for nom, (titre, colonnes) in DETAILS.items():
        paysage = nom in PAYSAGE
        corps = tableau(colonnes, LARGEUR_PAYSAGE if paysage else LARGEUR)
        print(ecrire(dossier, nom, titre, corps, "catalog", pied_club, paysage))
    for nom, (titre, sous_titre, intertitre) in FINALS.items():
        corps = (para(fusion("NomTournoi") + run(" ") + fusion("Annee"), "Titre")
                 + para(sous_titre, "SousTitre")
                 + (ligne_adresse() if nom in AVEC_ADRESSE else "")
                 + (para(run(intertitre), "Intertitre") if intertitre else "")
                 + para(inclusion("Resultats"))
                 + (para(run(LEGENDES[nom], taille=16, couleur="595959"), extra='<w:spacing w:before="120"/>')
                    if nom in LEGENDES else ""))
        pied_tournoi = fusion("NomTournoi") + run(" ") + fusion("Annee")
        print(ecrire(dossier, nom, titre, corps, "formLetters", pied_tournoi, nom in PAYSAGE))


if __name__ == "__main__":
    main()
