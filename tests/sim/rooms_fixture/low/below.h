#pragma once
#include "sim/high/above.h"
