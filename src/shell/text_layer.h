#pragma once

class Lumivex;

namespace lumivex {

// Takes a texture laid into the text out of both containers and frees its pixels.
void textureOutOfText(Lumivex& app);
// Moves the document container to the preview container's position, scaled per axis.
void placeDocumentText(Lumivex& app);

} // namespace lumivex
