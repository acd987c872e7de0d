#pragma once

#include "dsp/BiquadType.h"
#include "dsp/Factory.h"
#include "dsp/HrtfPhase.h"
#include "dsp/IAdditiveProcessor.h"
#include "dsp/IBinauralVirtualSourceProcessor.h"
#include "dsp/IBiquadFilterProcessor.h"
#include "dsp/IDelayLineProcessor.h"
#include "dsp/IDiffuseFieldEqualizer.h"
#include "dsp/IFFTConvolutionProcessor.h"
#include "dsp/IFilterBankProcessor.h"
#include "dsp/IHoldProcessor.h"
#include "dsp/IHrtfDatabase.h"
#include "dsp/IInterpolationProcessor.h"
#include "dsp/ILinkwitzRileyFilterProcessor.h"
#include "dsp/ILowPassProcessor.h"
#include "dsp/INearFieldFilterProcessor.h"
#include "dsp/IOverlapAndAddProcessor.h"
#include "dsp/IPhasorProcessor.h"
#include "dsp/IProcessor.h"
#include "dsp/IRT60.h"
#include "dsp/IReverbTailIRGenerator.h"
#include "dsp/IReverbTailOnsetEstimator.h"
#include "dsp/IReverbTailProcessor.h"
#include "dsp/IReverbTailStartLevelEstimator.h"
#include "dsp/ISmoothConvolutionProcessor.h"
#include "dsp/ISparseEarlyReflectionProcessor.h"
#include "dsp/ISphericalTriangulation.h"
#include "dsp/ITaskThreadPool.h"
#include "dsp/ITriangleInterpolationProcessor.h"
#include "dsp/IVelvetNoiseProcessor.h"
#include "dsp/IVirtualSourceProcessor.h"
#include "dsp/IWaveInterpolatorProcessor.h"
#include "dsp/IXFaderProcessor.h"
#include "dsp/IZeroXProcessor.h"

namespace tk::dsp::test {

// An IFactory that forwards every operation to the real Factory; a test
// derives from it and overrides the operations whose products it replaces
// (Factory itself is final). A composite made through a forwarder builds its
// parts with the real Factory: to replace a part, construct the composite
// directly with the test's factory. Every operation of IFactory is listed
// here, in slot order: a new operation needs its forwarder here too.
class ForwardingFactory : public IFactory {
public:
    std::unique_ptr<IFFTConvolutionProcessor> createFFTConvolutionProcessor(std::size_t blockSize) const override
    {
        return base_.createFFTConvolutionProcessor(blockSize);
    }

    std::unique_ptr<IReverbTailIRGenerator> createReverbTailIRGenerator(std::size_t channels, float sampleRate, const IHrtfDatabase& database) const override
    {
        return base_.createReverbTailIRGenerator(channels, sampleRate, database);
    }

    std::unique_ptr<IReverbTailOnsetEstimator> createReverbTailOnsetEstimator() const override
    {
        return base_.createReverbTailOnsetEstimator();
    }

    std::unique_ptr<IReverbTailStartLevelEstimator> createReverbTailStartLevelEstimator() const override
    {
        return base_.createReverbTailStartLevelEstimator();
    }

    std::unique_ptr<IReverbTailProcessor> createReverbTailProcessor(std::size_t channels, std::size_t blockSize, float sampleRate) const override
    {
        return base_.createReverbTailProcessor(channels, blockSize, sampleRate);
    }

    std::unique_ptr<IDiffuseFieldEqualizer> createDiffuseFieldEqualizer(const IHrtfDatabase& database, std::size_t taps) const override
    {
        return base_.createDiffuseFieldEqualizer(database, taps);
    }

    std::unique_ptr<IProcessor> createHannWindowProcessor() const override
    {
        return base_.createHannWindowProcessor();
    }

    std::unique_ptr<IHrtfDatabase> createHrtfDatabase(HrtfPhase phase) const override
    {
        return base_.createHrtfDatabase(phase);
    }

    std::unique_ptr<ISparseEarlyReflectionProcessor> createSparseReflectionProcessor(const IHrtfDatabase& database) const override
    {
        return base_.createSparseReflectionProcessor(database);
    }

    std::unique_ptr<IVirtualSourceProcessor> createVirtualSourceProcessor(std::size_t blockSize) const override
    {
        return base_.createVirtualSourceProcessor(blockSize);
    }

    std::unique_ptr<IBinauralVirtualSourceProcessor> createBinauralVirtualSourceProcessor(const IHrtfDatabase& database) const override
    {
        return base_.createBinauralVirtualSourceProcessor(database);
    }

    std::unique_ptr<IVelvetNoiseProcessor> createVelvetNoiseProcessor(float sampleRate) const override
    {
        return base_.createVelvetNoiseProcessor(sampleRate);
    }

    std::unique_ptr<IRT60> createRT60(float sampleRate) const override
    {
        return base_.createRT60(sampleRate);
    }

    std::unique_ptr<IBiquadFilterProcessor> createBiquadFilterProcessor(BiquadType type, float sampleRate, std::size_t blockSize) const override
    {
        return base_.createBiquadFilterProcessor(type, sampleRate, blockSize);
    }

    std::unique_ptr<IDelayLineProcessor> createDelayLineProcessor(float sampleRate, std::chrono::duration<double> maxDelaySeconds) const override
    {
        return base_.createDelayLineProcessor(sampleRate, maxDelaySeconds);
    }

    std::unique_ptr<ILowPassProcessor> createLowPassProcessor(float sampleRate, std::size_t blockSize) const override
    {
        return base_.createLowPassProcessor(sampleRate, blockSize);
    }

    std::unique_ptr<INearFieldFilterProcessor> createNearFieldFilterProcessor(float sampleRate, std::size_t blockSize) const override
    {
        return base_.createNearFieldFilterProcessor(sampleRate, blockSize);
    }

    std::unique_ptr<ILinkwitzRileyFilterProcessor> createLinkwitzRileyFilterProcessor(float sampleRate) const override
    {
        return base_.createLinkwitzRileyFilterProcessor(sampleRate);
    }

    std::unique_ptr<IFilterBankProcessor> createFilterBankProcessor(std::size_t bands, float sampleRate, std::size_t blockSize) const override
    {
        return base_.createFilterBankProcessor(bands, sampleRate, blockSize);
    }

    std::unique_ptr<IInterpolationProcessor> createInterpolationProcessor(std::size_t blockSize) const override
    {
        return base_.createInterpolationProcessor(blockSize);
    }

    std::unique_ptr<ITriangleInterpolationProcessor> createTriangleInterpolationProcessor(std::size_t blockSize) const override
    {
        return base_.createTriangleInterpolationProcessor(blockSize);
    }

    std::unique_ptr<ISphericalTriangulation> createSphericalTriangulation(const std::vector<std::array<float, 3>>& points) const override
    {
        return base_.createSphericalTriangulation(points);
    }

    std::unique_ptr<ITaskThreadPool> createTaskThreadPool() const override
    {
        return base_.createTaskThreadPool();
    }

    std::unique_ptr<ISmoothConvolutionProcessor> createSmoothConvolutionProcessor(std::size_t blockSize) const override
    {
        return base_.createSmoothConvolutionProcessor(blockSize);
    }

    std::unique_ptr<IOverlapAndAddProcessor> createOverlapAndAddProcessor(std::size_t hop, std::size_t frameSize) const override
    {
        return base_.createOverlapAndAddProcessor(hop, frameSize);
    }

    std::unique_ptr<IPhasorProcessor> createPhasorProcessor(std::size_t blockSize) const override
    {
        return base_.createPhasorProcessor(blockSize);
    }

    std::unique_ptr<IHoldProcessor> createHoldProcessor(std::size_t blockSize) const override
    {
        return base_.createHoldProcessor(blockSize);
    }

    std::unique_ptr<IZeroXProcessor> createZeroXProcessor(std::size_t blockSize, std::size_t timeOut) const override
    {
        return base_.createZeroXProcessor(blockSize, timeOut);
    }

    std::unique_ptr<IAdditiveProcessor> createAdditiveProcessor(std::size_t blockSize) const override
    {
        return base_.createAdditiveProcessor(blockSize);
    }

    std::unique_ptr<IWaveInterpolatorProcessor> createWaveInterpolatorProcessor(std::size_t blockSize) const override
    {
        return base_.createWaveInterpolatorProcessor(blockSize);
    }

    std::unique_ptr<IXFaderProcessor> createXFaderProcessor(float mix, std::size_t blockSize) const override
    {
        return base_.createXFaderProcessor(mix, blockSize);
    }

protected:
    Factory base_;
};

} // namespace tk::dsp::test
