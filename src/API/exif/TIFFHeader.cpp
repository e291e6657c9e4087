#include "API/exif/TIFFHeader.h"

namespace exif {

TIFFHeader::TIFFHeader(ByteStream& stream) : _position(stream.position()) {
    // Both bytes of the little-endian word are equal, so the order it is read in does not matter.
    _endian = stream.readU16() == INTEL_ENDIAN ? Endian::Little : Endian::Big;
    stream.setEndian(_endian);
    _mark = stream.readU16();
    _firstIFDOffset = stream.readU32();
}

} // namespace exif
