#pragma once
// cairo gives every page of a PDF a transparency group, though the listing's pages draw
// nothing but opaque black type. Print queues take such a page for one that needs
// blending and send it to the printer as a picture of the sheet: no text, a hundred
// times the bytes. The group is taken out of each page's dictionary by overwriting it
// with blanks, so that every object keeps its place and the cross-reference table stays
// true.

#include <string>

namespace printer {

// Blanks the /Group entry of every page object that the document's cross-reference
// table lists; gives the number of pages it was taken from. A document whose
// cross-references are not a plain table is left as it is.
int BlankPageGroups(std::string& pdf);

}  // namespace printer
