// Captions, drawn with Pango.
#pragma once

#include "framework/owned.h"
#include "host/source.h"

namespace Zolvand::Host {

// Its sources outlive it. A caption's size is the font's in pixels, and its style is any text that holds some
// of the words "bold", "italic", "underline" and "strike". The picture has even sides, to suit 4:2:0 frames.
Owned<ITextImporter> MakeTextImporter(Problems& problems);

}  // namespace Zolvand::Host
