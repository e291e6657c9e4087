#include "support/driver/FieldTables.h"

#if __has_include("shell/Lumivex.h")
#include "shell/Lumivex.h"
#define LUMIVEX_DRIVE_HAS_APP 1
#endif

namespace drive {

const FieldTables& fieldTables() {
    static const FieldTables tables = [] {
        FieldTables t;
        return t;
    }();
    return tables;
}

} // namespace drive
