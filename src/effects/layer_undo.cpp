#include "runtime/display/Container.h"
#include "shell/Lumivex.h"

void Lumivex::freeMember(std::shared_ptr<rt::Bitmap>& member) {
    if (!member) return;
    // Buffers may be shared (the HDR pair) and disposal is idempotent, so a shared buffer goes once.
    if (const rt::PixelBuffer::Ptr& pixels = member->bitmapData()) pixels->dispose();
    if (rt::Container* parent = member->parent()) parent->removeChild(member.get());
    member.reset();
}
