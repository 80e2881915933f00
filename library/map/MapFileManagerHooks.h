#pragma once

// Hands the file manager the map library's answer to which containers use a file client.
void InstallMapFileManagerHooks();
