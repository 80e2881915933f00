#pragma once

// A component that finishes its set-up once the form that owns it has been built: the form
// calls Loaded on each such component when its loading ends.
class TLoadable
{
public:
    virtual ~TLoadable() = default;
    virtual void Loaded() = 0;
};
