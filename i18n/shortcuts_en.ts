<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="当前快捷键无法使用，因为它已用作菜单项“%1”的快捷键.">
        <source>当前快捷键无法使用，因为它已用作菜单项“%1”的快捷键.</source>
        <translation>This shortcut cannot be used because it is already the shortcut of the menu item "%1".</translation>
    </message>
    <message id="按键组合“%1”无法使用">
        <source>按键组合“%1”无法使用</source>
        <translation>The key combination "%1" cannot be used</translation>
    </message>
    <message id="确认">
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message id="当前按键组合无法使用，因为它已经用作其他系统全局快捷键。&#10;如果您真的想使用这个按键组合，大部分系统全局快捷键能在“系统偏好设置”里的“键盘”和“鼠标”面板中重设。">
        <source>当前按键组合无法使用，因为它已经用作其他系统全局快捷键。
如果您真的想使用这个按键组合，大部分系统全局快捷键能在“系统偏好设置”里的“键盘”和“鼠标”面板中重设。</source>
        <translation>This key combination cannot be used because it is already a system-wide shortcut of another program.
If you really want to use it, most system-wide shortcuts can be changed in the keyboard and mouse settings of the system.</translation>
    </message>
    <message id="锁定/解锁交易">
        <source>锁定/解锁交易</source>
        <translation>Lock/unlock trading</translation>
    </message>
    <message id="打开/隐藏mini窗">
        <source>打开/隐藏mini窗</source>
        <translation>Show/hide the mini window</translation>
    </message>
    <message id="打开/隐藏列表窗">
        <source>打开/隐藏列表窗</source>
        <translation>Show/hide the list window</translation>
    </message>
    <message id="分时成交明细">
        <source>分时成交明细</source>
        <translation>Tick-by-tick trades</translation>
    </message>
    <message id="恒生指数分时图">
        <source>恒生指数分时图</source>
        <translation>Hang Seng Index intraday chart</translation>
    </message>
    <message id="上证指数分时图">
        <source>上证指数分时图</source>
        <translation>Shanghai Composite intraday chart</translation>
    </message>
    <message id="道琼斯指数分时图">
        <source>道琼斯指数分时图</source>
        <translation>Dow Jones intraday chart</translation>
    </message>
    <message id="分时/日线切换">
        <source>分时/日线切换</source>
        <translation>Switch intraday/daily chart</translation>
    </message>
    <message id="自选列表">
        <source>自选列表</source>
        <translation>Watchlist</translation>
    </message>
    <message id="K线周期切换">
        <source>K线周期切换</source>
        <translation>Next K-line period</translation>
    </message>
    <message id="F10资料">
        <source>F10资料</source>
        <translation>F10 company data</translation>
    </message>
    <message id="添加自选">
        <source>添加自选</source>
        <translation>Add to watchlist</translation>
    </message>
    <message id="删除自选">
        <source>删除自选</source>
        <translation>Remove from watchlist</translation>
    </message>
    <message id="自选上移一位">
        <source>自选上移一位</source>
        <translation>Move watchlist row up</translation>
    </message>
    <message id="自选下移一位">
        <source>自选下移一位</source>
        <translation>Move watchlist row down</translation>
    </message>
    <message id="所属板块">
        <source>所属板块</source>
        <translation>Sectors of the stock</translation>
    </message>
    <message id="前复权">
        <source>前复权</source>
        <translation>Forward-adjusted</translation>
    </message>
    <message id="后复权">
        <source>后复权</source>
        <translation>Backward-adjusted</translation>
    </message>
    <message id="添加预警">
        <source>添加预警</source>
        <translation>Add price alert</translation>
    </message>
    <message id="快捷交易">
        <source>快捷交易</source>
        <translation>Fast trade</translation>
    </message>
    <message id="买入">
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message id="卖出">
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message id="一键撤单">
        <source>一键撤单</source>
        <translation>Cancel all orders</translation>
    </message>
    <message id="价格输入框加">
        <source>价格输入框加</source>
        <translation>Price field up</translation>
    </message>
    <message id="价格输入框减">
        <source>价格输入框减</source>
        <translation>Price field down</translation>
    </message>
    <message id="数量输入框加">
        <source>数量输入框加</source>
        <translation>Quantity field up</translation>
    </message>
    <message id="数量输入框减">
        <source>数量输入框减</source>
        <translation>Quantity field down</translation>
    </message>
    <message id="填入现金可买全仓">
        <source>填入现金可买全仓</source>
        <translation>Fill max cash buyable</translation>
    </message>
    <message id="填入现金可买1/2">
        <source>填入现金可买1/2</source>
        <translation>Fill 1/2 of cash buyable</translation>
    </message>
    <message id="填入现金可买1/3">
        <source>填入现金可买1/3</source>
        <translation>Fill 1/3 of cash buyable</translation>
    </message>
    <message id="填入现金可买1/4">
        <source>填入现金可买1/4</source>
        <translation>Fill 1/4 of cash buyable</translation>
    </message>
    <message id="填入融资可买全仓">
        <source>填入融资可买全仓</source>
        <translation>Fill max margin buyable</translation>
    </message>
    <message id="填入融资可买1/2">
        <source>填入融资可买1/2</source>
        <translation>Fill 1/2 of margin buyable</translation>
    </message>
    <message id="填入融资可买1/3">
        <source>填入融资可买1/3</source>
        <translation>Fill 1/3 of margin buyable</translation>
    </message>
    <message id="填入融资可买1/4">
        <source>填入融资可买1/4</source>
        <translation>Fill 1/4 of margin buyable</translation>
    </message>
    <message id="填入最大可卖全仓">
        <source>填入最大可卖全仓</source>
        <translation>Fill max sellable</translation>
    </message>
    <message id="填入最大可卖1/2">
        <source>填入最大可卖1/2</source>
        <translation>Fill 1/2 of max sellable</translation>
    </message>
    <message id="填入最大可卖1/3">
        <source>填入最大可卖1/3</source>
        <translation>Fill 1/3 of max sellable</translation>
    </message>
    <message id="填入最大可卖1/4">
        <source>填入最大可卖1/4</source>
        <translation>Fill 1/4 of max sellable</translation>
    </message>
    <message id="订单价格增加一个价位">
        <source>订单价格增加一个价位</source>
        <translation>Raise order price one tick</translation>
    </message>
    <message id="订单价格减少一个价位">
        <source>订单价格减少一个价位</source>
        <translation>Lower order price one tick</translation>
    </message>
    <message id="快捷键">
        <source>快捷键</source>
        <translation>Shortcuts</translation>
    </message>
    <message id="由于网络原因,快捷键云同步失败,您可尝试">
        <source>由于网络原因,快捷键云同步失败,您可尝试</source>
        <translation>Shortcut cloud sync failed due to the network; you can</translation>
    </message>
    <message id="再次同步">
        <source>再次同步</source>
        <translation>sync again</translation>
    </message>
    <message id="功能说明">
        <source>功能说明</source>
        <translation>Function</translation>
    </message>
    <message id="恢复默认">
        <source>恢复默认</source>
        <translation>Restore defaults</translation>
    </message>
    <message id="通用快捷键">
        <source>通用快捷键</source>
        <translation>General</translation>
    </message>
    <message id="行情快捷键">
        <source>行情快捷键</source>
        <translation>Market</translation>
    </message>
    <message id="交易快捷键">
        <source>交易快捷键</source>
        <translation>Trade</translation>
    </message>
    <message id="快捷键相冲突">
        <source>快捷键相冲突</source>
        <translation>Shortcut conflict</translation>
    </message>
    <message id="设置的快捷键与“%1”快捷键冲突，确认要替换吗？点击&quot;确定&quot;将替换冲突功能的快捷键并将冲突功能的快捷键重置为&quot;未设置&quot;状态。">
        <source>设置的快捷键与“%1”快捷键冲突，确认要替换吗？点击"确定"将替换冲突功能的快捷键并将冲突功能的快捷键重置为"未设置"状态。</source>
        <translation>This shortcut is already used by "%1". Replace it? Confirming moves the shortcut here and leaves "%1" without a shortcut.</translation>
    </message>
    <message id="取消">
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message id="恢复默认键位">
        <source>恢复默认键位</source>
        <translation>Restore default shortcuts</translation>
    </message>
    <message id="是否将所有的快捷键恢复成默认键位?">
        <source>是否将所有的快捷键恢复成默认键位?</source>
        <translation>Restore all shortcuts to their defaults?</translation>
    </message>
    <message id="快捷键云同步">
        <source>快捷键云同步</source>
        <translation>Shortcut cloud sync</translation>
    </message>
    <message id="同步成功">
        <source>同步成功</source>
        <translation>Sync succeeded</translation>
    </message>
    <message id="同步失败">
        <source>同步失败</source>
        <translation>Sync failed</translation>
    </message>
    <message id="您可通过设置-快捷键设置自定义不同功能的快捷键">
        <source>您可通过设置-快捷键设置自定义不同功能的快捷键</source>
        <translation>You can set your own shortcuts in Settings - Shortcuts</translation>
    </message>
    <message id="功能键">
        <source>功能键</source>
        <translation>Function keys</translation>
    </message>
    <message id="数字键">
        <source>数字键</source>
        <translation>Number codes</translation>
    </message>
    <message id="Enter">
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message id="后退">
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message id="缩放K线">
        <source>缩放K线</source>
        <translation>Zoom K-line</translation>
    </message>
    <message id="移动十字星线">
        <source>移动十字星线</source>
        <translation>Move crosshair</translation>
    </message>
    <message id="上翻一屏">
        <source>上翻一屏</source>
        <translation>Page up</translation>
    </message>
    <message id="下翻一屏">
        <source>下翻一屏</source>
        <translation>Page down</translation>
    </message>
    <message id="多选">
        <source>多选</source>
        <translation>Multiple selection</translation>
    </message>
    <message id="连选">
        <source>连选</source>
        <translation>Range selection</translation>
    </message>
    <message id="港股涨幅排名">
        <source>港股涨幅排名</source>
        <translation>HK Top Gainers</translation>
    </message>
    <message id="港主板涨幅排名">
        <source>港主板涨幅排名</source>
        <translation>HK Main Board Top Gainers</translation>
    </message>
    <message id="港创业板涨幅排名">
        <source>港创业板涨幅排名</source>
        <translation>HK GEM Top Gainers</translation>
    </message>
    <message id="美股涨幅排名">
        <source>美股涨幅排名</source>
        <translation>US Top Gainers</translation>
    </message>
    <message id="纽交所涨幅排名">
        <source>纽交所涨幅排名</source>
        <translation>NYSE Top Gainers</translation>
    </message>
    <message id="纳斯达克涨幅排名">
        <source>纳斯达克涨幅排名</source>
        <translation>NASDAQ Top Gainers</translation>
    </message>
    <message id="美交所涨幅排名">
        <source>美交所涨幅排名</source>
        <translation>NYSE American Top Gainers</translation>
    </message>
    <message id="美中概股涨幅排名">
        <source>美中概股涨幅排名</source>
        <translation>US-Listed China Concept Top Gainers</translation>
    </message>
    <message id="沪深A股涨幅排名">
        <source>沪深A股涨幅排名</source>
        <translation>China A-Share Top Gainers</translation>
    </message>
    <message id="沪主板涨幅排名">
        <source>沪主板涨幅排名</source>
        <translation>Shanghai Main Board Top Gainers</translation>
    </message>
    <message id="深主板涨幅排名">
        <source>深主板涨幅排名</source>
        <translation>Shenzhen Main Board Top Gainers</translation>
    </message>
    <message id="创业板涨幅排名">
        <source>创业板涨幅排名</source>
        <translation>ChiNext top gainers</translation>
    </message>
    <message id="港行业涨幅排名">
        <source>港行业涨幅排名</source>
        <translation>HK Industry Top Gainers</translation>
    </message>
    <message id="港概念涨幅排名">
        <source>港概念涨幅排名</source>
        <translation>HK Concept Top Gainers</translation>
    </message>
    <message id="美行业涨幅排名">
        <source>美行业涨幅排名</source>
        <translation>US Industry Top Gainers</translation>
    </message>
    <message id="美概念涨幅排名">
        <source>美概念涨幅排名</source>
        <translation>US Concept Top Gainers</translation>
    </message>
    <message id="设置快捷键">
        <source>设置快捷键</source>
        <translation>Shortcut set</translation>
    </message>
    <message id="删除快捷键">
        <source>删除快捷键</source>
        <translation>Delete shortcut</translation>
    </message>
    <message id="还原快捷键">
        <source>还原快捷键</source>
        <translation>Restore shortcut</translation>
    </message>
    <message id="键入新快捷键">
        <source>键入新快捷键</source>
        <translation>Type new shortcut</translation>
    </message>
    <message id="记录快捷键">
        <source>记录快捷键</source>
        <translation>Record shortcut</translation>
    </message>
    <message id="点击记录新快捷键">
        <source>点击记录新快捷键</source>
        <translation>Click to record a new shortcut</translation>
    </message>
</context>
</TS>
