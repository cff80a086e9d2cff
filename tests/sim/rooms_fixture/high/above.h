#pragma once
#include "sim/low/below.h"
