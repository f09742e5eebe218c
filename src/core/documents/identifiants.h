#pragma once

#include <pugixml.hpp>

namespace bolidor {

// Copies of a template repeat its ids. Word refuses a document whose bookmarks, revisions or drawing
// ids clash, so the merged body gets fresh ones: bookmarks renumbered (a repeated name or a bookmark
// without its other end dropped), drawing and revision ids renumbered, optional paragraph and content
// control ids removed.
void RenouvelerIdentifiants(pugi::xml_node corps);

// A table's heading row, repeated on each page (w:tblHeader, unless its value turns it off).
bool EstLigneDEntete(pugi::xml_node ligne);

// Joins tables that follow each other with nothing between them, as Word shows them, dropping the
// repeated heading rows of the joined ones (a catalogue merge copies a table's heading with each
// record).
void JoindreTableaux(pugi::xml_node conteneur);

// The same while a catalogue is copied, so that the heading rows of each copy are never made (a long
// catalogue would otherwise hold one dead heading row per record): when tableau joins precedent (the
// last block so far), copies its rows but the heading ones into precedent, gives the first and last
// copied rows (none when it had only headings) and returns true.
bool JoindreCopieDeTableau(pugi::xml_node precedent, pugi::xml_node tableau, pugi::xml_node* premier,
                           pugi::xml_node* dernier);

}  // namespace bolidor
