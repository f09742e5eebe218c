#pragma once

#include <pugixml.hpp>

namespace bolidor {

// Copies of a template repeat its ids. Word refuses a document whose bookmarks, revisions or drawing
// ids clash, so the merged body gets fresh ones: bookmarks renumbered (a repeated name or a bookmark
// without its other end dropped), drawing and revision ids renumbered, optional paragraph and content
// control ids removed.
void RenouvelerIdentifiants(pugi::xml_node corps);

// Joins tables that follow each other with nothing between them, as Word shows them, dropping the
// repeated heading rows of the joined ones (a catalogue merge copies a table's heading with each
// record).
void JoindreTableaux(pugi::xml_node conteneur);

}  // namespace bolidor
