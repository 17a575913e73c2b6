<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="瑞曦汇行情交易软件">
        <source>瑞曦汇行情交易软件</source>
        <translation>Ruixi Hui Quotes &amp; Trading</translation>
    </message>
    <message id="关于瑞曦汇行情交易软件">
        <source>关于瑞曦汇行情交易软件</source>
        <translation>About Ruixi Hui Quotes &amp; Trading</translation>
    </message>
    <message id="窗口">
        <source>窗口</source>
        <translation>Window</translation>
    </message>
    <message id="检测更新">
        <source>检测更新</source>
        <translation>Check for Updates</translation>
    </message>
    <message id="版本更新">
        <source>版本更新</source>
        <translation>Software Update</translation>
    </message>
    <message id="不再提醒">
        <source>不再提醒</source>
        <translation>Don't Remind Me Again</translation>
    </message>
    <message id="A股交易">
        <source>A股交易</source>
        <translation>A-Share Trading</translation>
    </message>
    <message id="交易数据下载">
        <source>交易数据下载</source>
        <translation>Download Trade Data</translation>
    </message>
    <message id="交易解锁已超时">
        <source>交易解锁已超时</source>
        <translation>Trading unlock has timed out</translation>
    </message>
    <message id="佣金方案">
        <source>佣金方案</source>
        <translation>Commission Plan</translation>
    </message>
    <message id="使用帮助">
        <source>使用帮助</source>
        <translation>User Guide</translation>
    </message>
    <message id="偏好设置...">
        <source>偏好设置...</source>
        <translation>Preferences...</translation>
    </message>
    <message id="免责声明">
        <source>免责声明</source>
        <translation>Disclaimer</translation>
    </message>
    <message id="关于我们">
        <source>关于我们</source>
        <translation>About Us</translation>
    </message>
    <message id="切换交易市场">
        <source>切换交易市场</source>
        <translation>Switch Trading Market</translation>
    </message>
    <message id="列表小窗">
        <source>列表小窗</source>
        <translation>List Window</translation>
    </message>
    <message id="十大净买卖经纪商">
        <source>十大净买卖经纪商</source>
        <translation>Top 10 Net Buying and Selling Brokers</translation>
    </message>
    <message id="委托列表">
        <source>委托列表</source>
        <translation>Order List</translation>
    </message>
    <message id="帮助">
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message id="忽略">
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message id="意见反馈">
        <source>意见反馈</source>
        <translation>Feedback</translation>
    </message>
    <message id="我的佣金方案">
        <source>我的佣金方案</source>
        <translation>My Commission Plan</translation>
    </message>
    <message id="我的行情">
        <source>我的行情</source>
        <translation>My Market Data</translation>
    </message>
    <message id="指数设置">
        <source>指数设置</source>
        <translation>Index Settings</translation>
    </message>
    <message id="指标设置">
        <source>指标设置</source>
        <translation>Indicator Settings</translation>
    </message>
    <message id="改单">
        <source>改单</source>
        <translation>Modify Order</translation>
    </message>
    <message id="改单(期货)">
        <source>改单(期货)</source>
        <translation>Modify Order (Futures)</translation>
    </message>
    <message id="最小化">
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message id="服务">
        <source>服务</source>
        <translation>Services</translation>
    </message>
    <message id="期权计算器">
        <source>期权计算器</source>
        <translation>Option Calculator</translation>
    </message>
    <message id="期货交易">
        <source>期货交易</source>
        <translation>Futures Trading</translation>
    </message>
    <message id="检查更新">
        <source>检查更新</source>
        <translation>Check for Updates</translation>
    </message>
    <message id="深度摆盘">
        <source>深度摆盘</source>
        <translation>Depth Order Book</translation>
    </message>
    <message id="深蓝">
        <source>深蓝</source>
        <translation>Dark Blue</translation>
    </message>
    <message id="温馨提示">
        <source>温馨提示</source>
        <translation>Reminder</translation>
    </message>
    <message id="港股交易">
        <source>港股交易</source>
        <translation>HK Stock Trading</translation>
    </message>
    <message id="相似K线">
        <source>相似K线</source>
        <translation>Similar K-Line</translation>
    </message>
    <message id="窗口置顶">
        <source>窗口置顶</source>
        <translation>Keep Window on Top</translation>
    </message>
    <message id="立即设置">
        <source>立即设置</source>
        <translation>Set Now</translation>
    </message>
    <message id="经纪监察">
        <source>经纪监察</source>
        <translation>Broker Monitor</translation>
    </message>
    <message id="统一购买力">
        <source>统一购买力</source>
        <translation>Unified Buying Power</translation>
    </message>
    <message id="编辑">
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message id="美股交易">
        <source>美股交易</source>
        <translation>US Stock Trading</translation>
    </message>
    <message id="股票预警">
        <source>股票预警</source>
        <translation>Stock Alerts</translation>
    </message>
    <message id="资金">
        <source>资金</source>
        <translation>Funds</translation>
    </message>
    <message id="退出">
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message id="逐笔交易详情页">
        <source>逐笔交易详情页</source>
        <translation>Tick-by-Tick Trade Details</translation>
    </message>
    <message id="重做">
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message id="重置密码">
        <source>重置密码</source>
        <translation>Reset Password</translation>
    </message>
    <message id="退出登录">
        <source>退出登录</source>
        <translation>Log Out</translation>
    </message>
    <message id="下载地址不是安全的 https 地址，未打开。请到官方网站下载新版本。">
        <source>下载地址不是安全的 https 地址，未打开。请到官方网站下载新版本。</source>
        <translation>The download address is not a secure https address and was not opened. Please download the new version from the official website.</translation>
    </message>
    <message id="没有可用的下载地址。请到官方网站下载新版本。">
        <source>没有可用的下载地址。请到官方网站下载新版本。</source>
        <translation>No download address is available. Please download the new version from the official website.</translation>
    </message>
</context>
</TS>
