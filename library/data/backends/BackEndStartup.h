#pragma once

// Each back-end kind registers its database class (and its definitions) in the class registry.
void RegisterBDEBackEnd();
void RegisterADOBackEnd();
void RegisterRDSBackEnd();
void RegisterRemoteBackEnd();

// The back-ends in their registration order; runs before the layer's own start-up.
void RegisterDataBackEnds();
