#pragma once

class TTitleImportState;

// The measurement sections of a title: each writes the measurements of one source table into
// the event of the measurement part's work site and gives the number it wrote. The passport
// dates of the rows lower the work site's earliest date.
int ImportLongitudinalSlopes(TTitleImportState &state);
// One measurement per stretch (repeated stretches are skipped), and one of length 0 at the
// end of the last stretch that closes the chain.
int ImportElasticModulus(TTitleImportState &state);
int ImportEvenness(TTitleImportState &state);
int ImportFriction(TTitleImportState &state);
// One measurement per stretch, whose rows fill its values by plan or profile and direction.
int ImportVisibility(TTitleImportState &state);
