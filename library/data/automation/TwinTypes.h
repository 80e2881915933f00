#pragma once

// Lets script clients take and give every twin class of the layer where members hand one out
// or take one (see SharedTwinTypes.h). Run by the layer's automation start-up.
void RegisterDataTwinTypes();
