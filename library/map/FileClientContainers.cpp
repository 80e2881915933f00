#include "library/map/FileClientContainers.h"

TFileClientContainerList GetFileClientContainers(const TFileClient *Client)
{
    return {};
}
