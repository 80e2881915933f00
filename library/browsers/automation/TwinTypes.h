#pragma once

// Lets script clients take and give the twins of browser items and calculated fields where
// members hand one out (see SharedTwinTypes.h). Run by the browser items' start-up.
void RegisterBrowserTwinTypes();
