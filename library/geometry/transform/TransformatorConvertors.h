#pragma once

#include "library/core/geometry/CoordinateInterfaces.h"
#include "library/geometry/transform/CoordinateTransformer.h"

#include <memory>

class TCoordinateTransformator;

// Point convertors over a transformator, which they do not own and which must outlive them.
class TTransformatorConvertor : public ICoordinateConvertor
{
public:
    explicit TTransformatorConvertor(TCoordinateTransformator *transformator)
        : transformator(transformator)
    {
    }

protected:
    TCoordinateTransformator *transformator;
};

// Model to flat through the transformator's chain.
class TModelToFlatConvertor : public TTransformatorConvertor
{
public:
    using TTransformatorConvertor::TTransformatorConvertor;
    void Convert(const TModelPoint &source, TModelPoint &destination) override;
};

// Flat to model through the chain backwards.
class TFlatToModelConvertor : public TTransformatorConvertor
{
public:
    using TTransformatorConvertor::TTransformatorConvertor;
    void Convert(const TModelPoint &source, TModelPoint &destination) override;
};

// Through an in-process transformer; a failing result code raises EOleSysError. Without a
// transformer the point is copied.
class TTransformerConvertor : public ICoordinateConvertor
{
public:
    explicit TTransformerConvertor(std::shared_ptr<ICoordinateTransformer> transformer)
        : transformer(std::move(transformer))
    {
    }
    void Convert(const TModelPoint &source, TModelPoint &destination) override;

private:
    std::shared_ptr<ICoordinateTransformer> transformer;
};
