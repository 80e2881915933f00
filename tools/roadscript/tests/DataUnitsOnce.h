#pragma once

// Starts the units of the database-interface layer and of browser items, once per test run;
// they are finalized when the run ends, while the application object still lives. The other
// units stay down: the tests of this program start and stop those themselves.
void EnsureDataUnits();
