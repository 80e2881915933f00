/*
 * Integrates a function numerically and takes the gap between two rules that share their sample
 * points as the error estimate. Each evaluation yields one interval with its integral and error.
 * The adaptive loop keeps the intervals in a heap, takes out the one with the largest error and
 * puts back its two halves. The heap thus covers the whole range after each round, and the
 * integrals in it add up to the result.
 */
#include "library/core/geometry/GaussKronrod.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The rule is symmetric, so 31 stored nodes stand for 61 samples: 30 mirrored pairs and the
// centre.
struct Node
{
    double x;       // abscissa in [0, 1), mirrored to -x
    double kronrod; // weight of the 61-point rule
    double gauss;   // weight of the 30-point rule, 0 at the nodes it lacks
};

// The non-negative nodes of the rule on [-1, 1], the centre last. Every second node (those
// with a Gauss weight) is a zero of the Legendre polynomial of degree 30.
constexpr std::array<Node, 31> Nodes{{
    {9.9948441005049063757e-1, 1.3890136986770076246e-3, 0.0},
    {9.9689348407464954027e-1, 3.8904611270998840513e-3, 7.9681924961666056155e-3},
    {9.9163099687040459486e-1, 6.6307039159312921733e-3, 0.0},
    {9.8366812327974720997e-1, 9.2732796595177634284e-3, 1.8466468311090959142e-2},
    {9.7311632250112626837e-1, 1.1823015253496341742e-2, 0.0},
    {9.6002186496830751222e-1, 1.4369729507045804812e-2, 2.878470788332336935e-2},
    {9.4437444474855997942e-1, 1.6920889189053272628e-2, 0.0},
    {9.2620004742927432588e-1, 1.9414141193942381173e-2, 3.8799192569627049597e-2},
    {9.0557330769990779855e-1, 2.1828035821609192297e-2, 0.0},
    {8.8256053579205268154e-1, 2.4191162078080601366e-2, 4.8402672830594052903e-2},
    {8.5720523354606109896e-1, 2.6509954882333101611e-2, 0.0},
    {8.2956576238276839744e-1, 2.8754048765041292844e-2, 5.7493156217619066482e-2},
    {7.9972783582183908301e-1, 3.0907257562387762473e-2, 0.0},
    {7.6777743210482619492e-1, 3.2981447057483726032e-2, 6.5974229882180495128e-2},
    {7.3379006245322680473e-1, 3.4979338028060024137e-2, 0.0},
    {6.9785049479331579693e-1, 3.6882364651821229224e-2, 7.3755974737705206268e-2},
    {6.6006106412662696137e-1, 3.867894562472759295e-2, 0.0},
    {6.2052618298924286114e-1, 4.0374538951535959112e-2, 8.0755895229420215355e-2},
    {5.7934523582636169176e-1, 4.1969810215164246147e-2, 0.0},
    {5.3662414814201989926e-1, 4.3452539701356069317e-2, 8.6899787201082979802e-2},
    {4.9248046786177857499e-1, 4.4814800133162663192e-2, 0.0},
    {4.4703376953808917678e-1, 4.6059238271006988116e-2, 9.2122522237786128718e-2},
    {4.0040125483039439254e-1, 4.7185546569299153945e-2, 0.0},
    {3.5270472553087811347e-1, 4.8185861757087129141e-2, 9.6368737174644259639e-2},
    {3.0407320227362507737e-1, 4.9055434555029778888e-2, 0.0},
    {2.5463692616788984644e-1, 4.9795683427074206358e-2, 9.9593420586795267063e-2},
    {2.0452511668230989144e-1, 5.0405921402782346841e-2, 0.0},
    {1.5386991360858354696e-1, 5.0881795898749606492e-2, 1.017623897484055046e-1},
    {1.0280693796673703015e-1, 5.1221547849258772171e-2, 0.0},
    {5.1471842555317695833e-2, 5.1426128537459025934e-2, 1.0285265289355884034e-1},
    {0.0, 5.1494729429451567558e-2, 0.0},
}};

// Evaluate fills the members by position, so their order here must match its return statement.
struct Interval
{
    double error;
    double integral;
    double lower;
    double upper;
};

// Maps [-1, 1] onto the range: from 2 to 6 the centre is 4 and half is 2, so a node at 0.5 would
// sample f at 3 and 5.
Interval Evaluate(const TIntegrand &f, double lower, double upper)
{
    const double centre = (lower + upper) / 2;
    const double half = (upper - lower) / 2;
    double kronrod = 0;
    double gauss = 0;
    for (const Node &node : Nodes) {
        // The centre is its own mirror image; sampling it as a pair would count it twice.
        const double values = node.x == 0 ? f(centre)
                                          : f(centre - half * node.x) + f(centre + half * node.x);
        kronrod += node.kronrod * values;
        gauss += node.gauss * values;
    }
    // The weights belong to a range of length 2, hence the scaling by half the length. Reversed
    // bounds make half negative and so flip the sign of the integral.
    kronrod *= half;
    gauss *= half;
    return {std::fabs(kronrod - gauss), kronrod, lower, upper};
}

// With this order the standard heap functions keep the largest error at the front.
bool LessError(const Interval &a, const Interval &b)
{
    return a.error < b.error;
}

} // namespace

bool IntegrateAdaptive(const TIntegrand &f, double &result, int maxIntervals, double tolerance,
                       double lower, double upper)
{
    const std::size_t limit = std::size_t(std::max(maxIntervals, 1));
    std::vector<Interval> heap; // a max-heap on the error estimate
    // The room is taken up front, so a large maxIntervals costs memory even if few intervals are
    // needed.
    heap.reserve(limit + 1);
    heap.push_back(Evaluate(f, lower, upper));
    double totalError = heap.front().error;
    // The negated test treats a NaN error as not converged: the loop then runs to the limit and
    // the function returns false.
    while (!(totalError < tolerance) && heap.size() < limit) {
        // pop_heap moves the interval with the largest error to the back, so it must run before
        // back() and pop_back().
        std::pop_heap(heap.begin(), heap.end(), LessError);
        const Interval worst = heap.back();
        heap.pop_back();
        const double middle = (worst.lower + worst.upper) / 2;
        const Interval halves[] = {Evaluate(f, worst.lower, middle),
                                   Evaluate(f, middle, worst.upper)};
        // Swaps the old error for those of the halves: a total of 0.5 whose worst part 0.3 splits
        // into 0.05 and 0.02 becomes 0.27.
        totalError += halves[0].error + halves[1].error - worst.error;
        for (const Interval &half : halves) {
            heap.push_back(half);
            std::push_heap(heap.begin(), heap.end(), LessError);
        }
    }
    result = 0;
    for (const Interval &interval : heap)
        result += interval.integral;
    return totalError < tolerance;
}

double Integrate(const TIntegrand &f, double lower, double upper)
{
    double result = 0;
    // A limit of one interval keeps the refinement loop from running, so the tolerance affects
    // only the return value, which is dropped here.
    IntegrateAdaptive(f, result, 1, 1e-20, lower, upper);
    return result;
}
