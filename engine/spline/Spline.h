#pragma once
// The spline area: Bezier splines over control-point objects, and smooth paths through waypoints.
#include "engine/spline/BezierControlPoint.h"
#include "engine/spline/BezierCurve.h"
#include "engine/spline/BezierSpline.h"
#include "engine/spline/SmoothPath.h"
