#include "engine/ui/TableView.h"

#include "engine/core/Director.h"
#include "engine/core/Inspection.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace hx {

namespace {
constexpr const char* kTag = "TableView";
}

TableViewCell* TableViewCell::create() { return makeRef<TableViewCell>(); }

void TableViewCell::describe(Inspection& out) const {
    Node::describe(out);
    out.add("index", index_ == kNoIndex ? -1 : static_cast<int>(index_));
}

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    return makeRef<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, Size viewSize) {
    if (!Node::init()) return false;
    if (!dataSource) log::error(kTag, "created without a data source: it shows no cells");
    dataSource_ = dataSource;
    setIgnoreAnchorPointForPosition(true);
    container_ = Node::create();
    addChild(container_);

    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, InputEvent*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, InputEvent*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, InputEvent*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch, InputEvent*) { onTouchCancelled(touch); };

    readDataSource();
    setContentSize(viewSize);
    motion_.jumpTo(minContainerOffset().y);
    container_->setPosition(getContentOffset());
    return true;
}

void TableView::setFillOrder(TableFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    if (laidOut_) relayout();
}

void TableView::setContentSize(Size size) {
    if (size.width < 0 || size.height < 0) {
        log::error(kTag, "view size %g x %g is negative; using 0 for that side", static_cast<double>(size.width),
                   static_cast<double>(size.height));
        size = {std::max(size.width, 0.0f), std::max(size.height, 0.0f)};
    }
    Node::setContentSize(size);
    if (!container_) return; // still in init
    updateContentSize();
    if (laidOut_) relayout();
}

void TableView::setContentOffset(Vec2 offset, bool animated) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        log::error(kTag, "content offset (%g, %g) ignored", static_cast<double>(offset.x),
                   static_cast<double>(offset.y));
        return;
    }
    offsetX_ = std::clamp(offset.x, minContainerOffset().x, maxContainerOffset().x);
    if (animated)
        motion_.easeTo(offset.y, kAnimatedScrollSeconds);
    else
        motion_.jumpTo(offset.y);
    applyOffset();
}

Vec2 TableView::minContainerOffset() const {
    Size view = getContentSize();
    Size content = container_->getContentSize();
    return {view.width - content.width, view.height - content.height};
}

void TableView::reloadData() {
    if (refuseWhileLayingOut("reloadData")) return;
    readDataSource();
    updateContentSize();
    relayout();
}

TableViewCell* TableView::dequeueCell() {
    if (recycled_.empty()) return nullptr;
    TableViewCell* cell = recycled_.back().get();
    cell->retain();
    recycled_.pop_back();
    cell->autorelease(); // alive until the frame ends, time for the data source to use it
    return cell;
}

TableViewCell* TableView::cellAtIndex(std::size_t idx) const {
    auto it = std::find_if(live_.begin(), live_.end(), [idx](const LiveCell& live) { return live.index == idx; });
    return it != live_.end() ? it->cell : nullptr;
}

std::size_t TableView::liveCellCount() const {
    return static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.end(), [](const LiveCell& live) { return live.cell != nullptr; }));
}

void TableView::onEnter() {
    Node::onEnter();
    Director::instance().input().addTouchListener(listener_, this);
    scheduleUpdate();
    layoutCells();
}

void TableView::onExit() {
    Director::instance().input().removeListener(listener_);
    Node::onExit();
}

void TableView::update(float dt) {
    if (!motion_.isMoving()) return;
    motion_.step(dt);
    applyOffset();
}

void TableView::describe(Inspection& out) const {
    Node::describe(out);
    out.add("offset_y", motion_.offset());
    out.add("cells", static_cast<int>(liveCellCount()));
}

void TableView::readDataSource() {
    cellCount_ = 0;
    cellSize_ = {};
    if (!dataSource_) return;
    cellCount_ = dataSource_->numberOfCellsInTableView(this);
    cellSize_ = dataSource_->cellSizeForTable(this);
    if (cellCount_ > 0 && (cellSize_.width < 0 || cellSize_.height <= 0)) {
        log::error(kTag, "cell size %g x %g cannot be laid out; showing no cells", static_cast<double>(cellSize_.width),
                   static_cast<double>(cellSize_.height));
        cellCount_ = 0;
    }
}

void TableView::updateContentSize() {
    Size view = getContentSize();
    container_->setContentSize({std::max(cellSize_.width, view.width),
                                std::max(cellSize_.height * static_cast<float>(cellCount_), view.height)});
    Vec2 min = minContainerOffset();
    motion_.setBounds(min.y, maxContainerOffset().y);
    offsetX_ = std::clamp(offsetX_, min.x, maxContainerOffset().x);
}

bool TableView::refuseWhileLayingOut(const char* request) const {
    if (!layingOut_) return false;
    log::error(kTag, "%s called while the table asks its data source for cells; ignored", request);
    return true;
}

void TableView::relayout() {
    if (refuseWhileLayingOut("a new layout")) return;
    recycleAll();
    applyOffset();
}

void TableView::applyOffset() {
    Vec2 offset = getContentOffset();
    bool moved = offset != container_->getPosition();
    container_->setPosition(offset);
    layoutCells();
    // Last: the delegate may take the view out of the tree.
    if (moved && delegate_) delegate_->scrollViewDidScroll(this);
}

std::pair<std::size_t, std::size_t> TableView::visibleRange() const {
    if (cellCount_ == 0) return {0, 0};
    float bottom = -motion_.offset();
    float top = bottom + getContentSize().height;
    float fromBottom = distanceFromFirstEnd(bottom), fromTop = distanceFromFirstEnd(top);
    float nearest = std::min(fromBottom, fromTop), furthest = std::max(fromBottom, fromTop);
    auto count = static_cast<float>(cellCount_);
    float first = std::clamp(std::floor(nearest / cellSize_.height), 0.0f, count);
    float end = std::clamp(std::ceil(furthest / cellSize_.height), 0.0f, count);
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(end)};
}

float TableView::distanceFromFirstEnd(float contentY) const {
    return fillOrder_ == TableFillOrder::BottomUp ? contentY : container_->getContentSize().height - contentY;
}

Vec2 TableView::cellOrigin(std::size_t idx) const {
    float fromFirstEnd = static_cast<float>(idx) * cellSize_.height;
    if (fillOrder_ == TableFillOrder::BottomUp) return {0, fromFirstEnd};
    return {0, container_->getContentSize().height - fromFirstEnd - cellSize_.height};
}

void TableView::layoutCells() {
    if (refuseWhileLayingOut("a layout")) return;
    layingOut_ = true;
    laidOut_ = true;
    const auto range = visibleRange();
    const std::size_t first = range.first, end = range.second;
    auto inView = [first, end](const LiveCell& live) { return live.index >= first && live.index < end; };
    auto gone = std::stable_partition(live_.begin(), live_.end(), inView);
    for (auto it = gone; it != live_.end(); ++it) recycle(*it);
    live_.erase(gone, live_.end());
    for (std::size_t idx = first; idx < end; ++idx) {
        bool shown = std::any_of(live_.begin(), live_.end(), [idx](const LiveCell& live) { return live.index == idx; });
        if (!shown) placeCell(idx);
    }
    layingOut_ = false;
}

void TableView::placeCell(std::size_t idx) {
    TableViewCell* cell = dataSource_ ? dataSource_->tableCellAtIndex(this, idx) : nullptr;
    if (!cell) {
        log::error(kTag, "the data source gave no cell for index %zu; the row stays empty", idx);
    } else if (cell->getParent()) {
        log::error(kTag, "the cell for index %zu is already in a tree; the row stays empty", idx);
        cell = nullptr;
    } else {
        cell->setIndex(idx);
        cell->setContentSize(cellSize_);
        cell->setPosition(cellOrigin(idx));
        container_->addChild(cell);
        // A data source may hand back a waiting cell without dequeuing it: it must not wait twice.
        std::erase_if(recycled_, [cell](const RefPtr<TableViewCell>& waiting) { return waiting.get() == cell; });
    }
    live_.push_back({idx, cell});
}

void TableView::recycle(const LiveCell& live) {
    if (!live.cell) return;
    recycled_.emplace_back(live.cell);
    container_->removeChild(live.cell, true);
    live.cell->reset();
}

void TableView::recycleAll() {
    for (const LiveCell& live : live_) recycle(live);
    live_.clear();
}

bool TableView::onTouchBegan(Touch* touch) {
    Vec2 local = convertToNodeSpace(touch->getLocation());
    Size view = getContentSize();
    if (!isShownInTree() || !Rect{0, 0, view.width, view.height}.contains(local)) return false;
    lastTouchLocal_ = local;
    touchIsTap_ = true;
    motion_.beginDrag();
    return true;
}

void TableView::onTouchMoved(Touch* touch) { dragTo(*touch); }

void TableView::onTouchEnded(Touch* touch) {
    RefPtr<TableView> alive(this); // the delegate may take the view out of the tree
    dragTo(*touch);
    motion_.endDrag();
    if (touchIsTap_) notifyTouched(touch->getLocation());
}

void TableView::onTouchCancelled(Touch*) { motion_.endDrag(); }

void TableView::dragTo(const Touch& touch) {
    Vec2 location = touch.getLocation();
    Vec2 strayed = location - touch.getStartLocation();
    if (std::abs(strayed.x) > kTapSlop || std::abs(strayed.y) > kTapSlop) touchIsTap_ = false;
    // In view coordinates the drag already accounts for the view's scale.
    Vec2 local = convertToNodeSpace(location);
    float delta = local.y - lastTouchLocal_.y;
    lastTouchLocal_ = local;
    if (delta == 0) return;
    motion_.dragBy(delta);
    applyOffset();
}

bool TableView::isShownInTree() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void TableView::notifyTouched(Vec2 worldLocation) {
    if (!delegate_ || cellCount_ == 0) return;
    Vec2 inContent = container_->convertToNodeSpace(worldLocation);
    float fromFirstEnd = distanceFromFirstEnd(inContent.y);
    if (fromFirstEnd < 0 || inContent.x < 0 || inContent.x > cellSize_.width) return;
    float row = std::floor(fromFirstEnd / cellSize_.height);
    if (row >= static_cast<float>(cellCount_)) return;
    if (TableViewCell* cell = cellAtIndex(static_cast<std::size_t>(row))) delegate_->tableCellTouched(this, cell);
}

} // namespace hx
