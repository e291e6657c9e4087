#pragma once

#include "runtime/filters/Filters.h"

#include <string>

namespace drive {

// One filter as `kind{name=value,...}` with the parameters in their fixed order.
std::string filterText(const rt::Filter& filter);

// `[kind{...} kind{...}]`, in list order.
std::string filterListText(const rt::FilterList& filters);

} // namespace drive
