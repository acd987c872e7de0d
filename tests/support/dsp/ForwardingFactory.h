/*
 * Lets a test swap single DSP products while the rest stay real. Each create call hands its
 * arguments unchanged to one shared Factory member and returns the resulting unique_ptr as it
 * came, so the caller owns the product and the forwarder keeps no hold on it. The calls are const
 * and none depends on another having run first. Arguments are neither checked nor adjusted on the
 * way, so how an odd size or rate is handled is decided by Factory alone.
 */
#pragma once

#include "dsp/base/Factory.h"
#include "dsp/base/IProcessor.h"
#include "dsp/base/ITaskThreadPool.h"
#include "dsp/convolution/IFFTConvolutionProcessor.h"
#include "dsp/convolution/IOverlapAndAddProcessor.h"
#include "dsp/convolution/ISmoothConvolutionProcessor.h"
#include "dsp/delay/IDelayLineProcessor.h"
#include "dsp/filters/BiquadType.h"
#include "dsp/filters/IBiquadFilterProcessor.h"
#include "dsp/filters/IDiffuseFieldEqualizer.h"
#include "dsp/filters/IFilterBankProcessor.h"
#include "dsp/filters/ILinkwitzRileyFilterProcessor.h"
#include "dsp/filters/ILowPassProcessor.h"
#include "dsp/filters/INearFieldFilterProcessor.h"
#include "dsp/generators/IAdditiveProcessor.h"
#include "dsp/generators/IHoldProcessor.h"
#include "dsp/generators/IPhasorProcessor.h"
#include "dsp/generators/IWaveInterpolatorProcessor.h"
#include "dsp/generators/IXFaderProcessor.h"
#include "dsp/generators/IZeroXProcessor.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/hrtf/IInterpolationProcessor.h"
#include "dsp/hrtf/ISphericalTriangulation.h"
#include "dsp/hrtf/ITriangleInterpolationProcessor.h"
#include "dsp/reverb/IRT60.h"
#include "dsp/reverb/IReverbTailIRGenerator.h"
#include "dsp/reverb/IReverbTailOnsetEstimator.h"
#include "dsp/reverb/IReverbTailProcessor.h"
#include "dsp/reverb/IReverbTailStartLevelEstimator.h"
#include "dsp/reverb/IVelvetNoiseProcessor.h"
#include "dsp/spatial/IBinauralVirtualSourceProcessor.h"
#include "dsp/spatial/ISparseEarlyReflectionProcessor.h"
#include "dsp/spatial/IVirtualSourceProcessor.h"

namespace tk::dsp::test {

// An IFactory that forwards every operation to the real Factory; a test
// derives from it and overrides the operations whose products it replaces
// (Factory itself is final). A composite made through a forwarder builds its
// parts with the real Factory: to replace a part, construct the composite
// directly with the test's factory. Every operation of IFactory is listed
// here, in slot order: a new operation needs its forwarder here too.
class ForwardingFactory : public IFactory {
public:
    // The override keyword here and on the other forwarders ties them to IFactory: if a parameter
    // type there changes, the forwarder stops compiling instead of quietly becoming an unrelated
    // overload.
    std::unique_ptr<IFFTConvolutionProcessor>
    createFFTConvolutionProcessor(std::size_t blockSize) const override {
        return base_.createFFTConvolutionProcessor(blockSize);
    }

    // The database goes through by reference, so Factory receives the caller's own object, for
    // example a FakeHrtfDatabase, and not one from createHrtfDatabase(). The caller still owns it;
    // nothing here prolongs its life.
    std::unique_ptr<IReverbTailIRGenerator>
    createReverbTailIRGenerator(std::size_t channels, float sampleRate,
                                const IHrtfDatabase& database) const override {
        return base_.createReverbTailIRGenerator(channels, sampleRate, database);
    }

    std::unique_ptr<IReverbTailOnsetEstimator> createReverbTailOnsetEstimator() const override {
        return base_.createReverbTailOnsetEstimator();
    }

    std::unique_ptr<IReverbTailStartLevelEstimator>
    createReverbTailStartLevelEstimator() const override {
        return base_.createReverbTailStartLevelEstimator();
    }

    // channels and blockSize are both std::size_t, so swapping them in an override or in the
    // forwarded call would still compile. Keep the order channels, blockSize, sampleRate.
    std::unique_ptr<IReverbTailProcessor>
    createReverbTailProcessor(std::size_t channels, std::size_t blockSize,
                              float sampleRate) const override {
        return base_.createReverbTailProcessor(channels, blockSize, sampleRate);
    }

    std::unique_ptr<IDiffuseFieldEqualizer>
    createDiffuseFieldEqualizer(const IHrtfDatabase& database, std::size_t taps) const override {
        return base_.createDiffuseFieldEqualizer(database, taps);
    }

    // The product is typed as the general IProcessor, so an override may return any IProcessor,
    // not just a window.
    std::unique_ptr<IProcessor> createHannWindowProcessor() const override {
        return base_.createHannWindowProcessor();
    }

    // Overriding this replaces the database only for code that asks the factory for one. The
    // operations that take a database parameter use what their caller passes, so a test that
    // builds those directly has to hand its fake to them as well.
    std::unique_ptr<IHrtfDatabase> createHrtfDatabase(HrtfPhase phase) const override {
        return base_.createHrtfDatabase(phase);
    }

    std::unique_ptr<ISparseEarlyReflectionProcessor>
    createSparseReflectionProcessor(const IHrtfDatabase& database) const override {
        return base_.createSparseReflectionProcessor(database);
    }

    std::unique_ptr<IVirtualSourceProcessor>
    createVirtualSourceProcessor(std::size_t blockSize) const override {
        return base_.createVirtualSourceProcessor(blockSize);
    }

    std::unique_ptr<IBinauralVirtualSourceProcessor>
    createBinauralVirtualSourceProcessor(const IHrtfDatabase& database) const override {
        return base_.createBinauralVirtualSourceProcessor(database);
    }

    std::unique_ptr<IVelvetNoiseProcessor>
    createVelvetNoiseProcessor(float sampleRate) const override {
        return base_.createVelvetNoiseProcessor(sampleRate);
    }

    std::unique_ptr<IRT60> createRT60(float sampleRate) const override {
        return base_.createRT60(sampleRate);
    }

    // sampleRate comes before blockSize, and float and std::size_t convert to each other
    // implicitly, so exchanged arguments would compile and give a filter set up with the wrong
    // numbers.
    std::unique_ptr<IBiquadFilterProcessor>
    createBiquadFilterProcessor(BiquadType type, float sampleRate,
                                std::size_t blockSize) const override {
        return base_.createBiquadFilterProcessor(type, sampleRate, blockSize);
    }

    // The duration type carries the unit: a std::chrono::milliseconds(250) argument converts
    // implicitly and arrives as 0.25 seconds, while a bare number is rejected because the
    // constructor from a count is explicit.
    std::unique_ptr<IDelayLineProcessor>
    createDelayLineProcessor(float sampleRate,
                             std::chrono::duration<double> maxDelaySeconds) const override {
        return base_.createDelayLineProcessor(sampleRate, maxDelaySeconds);
    }

    std::unique_ptr<ILowPassProcessor>
    createLowPassProcessor(float sampleRate, std::size_t blockSize) const override {
        return base_.createLowPassProcessor(sampleRate, blockSize);
    }

    std::unique_ptr<INearFieldFilterProcessor>
    createNearFieldFilterProcessor(float sampleRate, std::size_t blockSize) const override {
        return base_.createNearFieldFilterProcessor(sampleRate, blockSize);
    }

    std::unique_ptr<ILinkwitzRileyFilterProcessor>
    createLinkwitzRileyFilterProcessor(float sampleRate) const override {
        return base_.createLinkwitzRileyFilterProcessor(sampleRate);
    }

    // The sample rate sits between the two sizes here, unlike in createReverbTailProcessor(),
    // where it comes last. An override copied from there needs its arguments reordered.
    std::unique_ptr<IFilterBankProcessor>
    createFilterBankProcessor(std::size_t bands, float sampleRate,
                              std::size_t blockSize) const override {
        return base_.createFilterBankProcessor(bands, sampleRate, blockSize);
    }

    std::unique_ptr<IInterpolationProcessor>
    createInterpolationProcessor(std::size_t blockSize) const override {
        return base_.createInterpolationProcessor(blockSize);
    }

    std::unique_ptr<ITriangleInterpolationProcessor>
    createTriangleInterpolationProcessor(std::size_t blockSize) const override {
        return base_.createTriangleInterpolationProcessor(blockSize);
    }

    // Each point is an array of three floats, the type hrtfDirectionPoints() returns, so a test
    // can pass that result straight in. The vector is forwarded by reference without copying it
    // here.
    std::unique_ptr<ISphericalTriangulation>
    createSphericalTriangulation(const std::vector<std::array<float, 3>>& points) const override {
        return base_.createSphericalTriangulation(points);
    }

    std::unique_ptr<ITaskThreadPool> createTaskThreadPool() const override {
        return base_.createTaskThreadPool();
    }

    std::unique_ptr<ISmoothConvolutionProcessor>
    createSmoothConvolutionProcessor(std::size_t blockSize) const override {
        return base_.createSmoothConvolutionProcessor(blockSize);
    }

    // hop comes first and frameSize second, both std::size_t, so the compiler cannot catch a swap.
    std::unique_ptr<IOverlapAndAddProcessor>
    createOverlapAndAddProcessor(std::size_t hop, std::size_t frameSize) const override {
        return base_.createOverlapAndAddProcessor(hop, frameSize);
    }

    std::unique_ptr<IPhasorProcessor> createPhasorProcessor(std::size_t blockSize) const override {
        return base_.createPhasorProcessor(blockSize);
    }

    std::unique_ptr<IHoldProcessor> createHoldProcessor(std::size_t blockSize) const override {
        return base_.createHoldProcessor(blockSize);
    }

    // Another pair of std::size_t arguments, with blockSize first and timeOut second.
    std::unique_ptr<IZeroXProcessor> createZeroXProcessor(std::size_t blockSize,
                                                          std::size_t timeOut) const override {
        return base_.createZeroXProcessor(blockSize, timeOut);
    }

    std::unique_ptr<IAdditiveProcessor>
    createAdditiveProcessor(std::size_t blockSize) const override {
        return base_.createAdditiveProcessor(blockSize);
    }

    std::unique_ptr<IWaveInterpolatorProcessor>
    createWaveInterpolatorProcessor(std::size_t blockSize) const override {
        return base_.createWaveInterpolatorProcessor(blockSize);
    }

    // mix is passed on as given, without clamping, and it precedes blockSize, whereas most of the
    // single-size operations above start with the block size.
    std::unique_ptr<IXFaderProcessor> createXFaderProcessor(float mix,
                                                            std::size_t blockSize) const override {
        return base_.createXFaderProcessor(mix, blockSize);
    }

protected:
    // Protected so that an override can still obtain the real product, for instance to wrap it or
    // to replace it only for certain arguments. It is a separate object with no link back to the
    // forwarder, which is why calls made inside Factory do not reach a derived class's overrides.
    // Held by value, it lives exactly as long as the forwarder.
    Factory base_;
};

} // namespace tk::dsp::test
