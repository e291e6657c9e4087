#pragma once
// The toolkit below must not know the application.
#include "shell/Lumivex.h"
