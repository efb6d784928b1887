#include "CButton.h"
