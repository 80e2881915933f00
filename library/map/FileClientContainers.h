#pragma once

#include "library/core/files/FileDocument.h"

class TFileClient;

// The containers and compositions whose layers use the client. No map container exists in
// the program yet, so the list is empty.
TFileClientContainerList GetFileClientContainers(const TFileClient *Client);
