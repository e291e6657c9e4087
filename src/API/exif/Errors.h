#pragma once

#include <stdexcept>

namespace exif {

// Base of every failure that ends a reading; a reading that fails keeps no partial result.
class ExifError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A read would pass the end of the bytes given.
class EndOfDataError : public ExifError {
public:
    EndOfDataError() : ExifError("EXIF data ends before the value being read") {}
};

// The block asks for more decoded values than one reading allows (directories that share their data).
class ValueLimitError : public ExifError {
public:
    ValueLimitError() : ExifError("EXIF block holds more values than a reading decodes") {}
};

} // namespace exif
