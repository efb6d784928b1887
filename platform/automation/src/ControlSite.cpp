#include "automation/ControlSite.h"
