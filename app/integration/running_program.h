// The running program's file and icon, for making it known to the system.
#pragma once

#include "app/integration/rules/program.h"

Program RunningProgram();
