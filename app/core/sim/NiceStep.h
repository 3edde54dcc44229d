#pragma once
// A chart axis's tick step: 1, 2 or 5 times a power of ten, about `count` steps over `span`
// (1 for a span of 0 or less).
double NiceStep(double span, int count);
