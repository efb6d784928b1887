// The raster device context and the picture-box canvas: everything at once.
#pragma once
#include "gdi/Argb.h"
#include "gdi/Bitmap.h"
#include "gdi/Canvas.h"
#include "gdi/Color.h"
#include "gdi/Dc.h"
#include "gdi/Geometry.h"
#include "gdi/Objects.h"
#include "gdi/Png.h"
#include "gdi/RasterOps.h"
#include "gdi/Region.h"
#include "gdi/StretchMode.h"
