#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/filters/Filters.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class Lumivex;

namespace drive {

// The application object's public fields that queries read, by their names.
struct FieldTables {
    using Node = std::function<std::shared_ptr<rt::DisplayObject>(Lumivex&)>;
    using List = std::function<const rt::FilterList*(Lumivex&)>;
    using Scalar = std::function<std::string(Lumivex&)>;

    std::map<std::string, Node> nodes;     // canvases, containers and layer members
    std::map<std::string, List> lists;     // the FilterList fields
    std::map<std::string, Scalar> scalars; // state fields, already formatted
};

const FieldTables& fieldTables();

} // namespace drive
