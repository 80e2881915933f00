/*
 * Gives the composition tests a fixture that registers the stream forms before each test and two
 * helpers that turn a composition into bytes and back. Written takes the form to use, while Read
 * leaves it to be found among the registered ones, so both depend on SetUp having run.
 */
#pragma once

#include "library/core/streams/PropertyStreamBinary.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/streams/PropertyStreamOld.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "library/map/composition/Composition.h"
#include "platform/com/streams/MemoryStream.h"

#include <gtest/gtest.h>

// The three stored forms registered as at start-up, for the length of a test.
class CompositionStreamTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPropertyStreamClass(TPropertyStreamOld::Class());
        RegisterPropertyStreamClass(TPropertyStreamBinary::Class());
        RegisterPropertyStreamClass(TPropertyStreamXML::Class());
    }
    // Empties the whole registry, so the next SetUp starts afresh instead of registering a form
    // twice.
    void TearDown() override { UnregisterPropertyStreamClasses(); }

    // The composition's stored bytes in the given form.
    static QByteArray Written(TComposition &composition, const TPropertyStreamClass &form)
    {
        // The stream works on this memory, so it is completed and destroyed in the inner block
        // before the bytes are taken.
        TMemoryStream memory;
        {
            auto stream = CreatePropertyStreamFromStream(memory, TComposition::Signature, false,
                                                         &form);
            composition.WriteDocument(*stream);
            stream->Complete();
        }
        return memory.Bytes();
    }

    static void Read(TComposition &composition, const QByteArray &bytes)
    {
        TMemoryStream memory(bytes);
        auto stream = CreatePropertyStreamFromStream(memory, TComposition::Signature, false);
        composition.ReadDocument(*stream);
    }
};
