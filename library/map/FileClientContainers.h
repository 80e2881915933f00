#pragma once

#include <QString>
#include <memory>
#include <vector>

class TFileClient;

// A map container or composition whose layers use a data file.
class TFileClientContainer
{
public:
    virtual ~TFileClientContainer() = default;
    virtual QString DisplayName() const = 0;
};

using TFileClientContainerList = std::vector<std::shared_ptr<TFileClientContainer>>;

// The containers and compositions whose layers use the client. No map container exists in
// the program yet, so the list is empty.
TFileClientContainerList GetFileClientContainers(const TFileClient *Client);
