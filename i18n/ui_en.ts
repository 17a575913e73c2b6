<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="以后不再提醒">
        <source>以后不再提醒</source>
        <translation>Don't remind me again</translation>
    </message>
    <message id="(关闭后可在交易设置开启)">
        <source>(关闭后可在交易设置开启)</source>
        <translation> (can be turned back on in the trade settings)</translation>
    </message>
    <message id="行情商城">
        <source>行情商城</source>
        <translation>Market Data Store</translation>
    </message>
    <message id="瑞曦汇服务有中断:">
        <source>瑞曦汇服务有中断:</source>
        <translation>Ruixi Hui services are interrupted:</translation>
    </message>
    <message id="交易平台服务: 连接成功">
        <source>交易平台服务: 连接成功</source>
        <translation>Trading platform service: connected</translation>
    </message>
    <message id="行情拉取服务: 断线">
        <source>行情拉取服务: 断线</source>
        <translation>Quote service: disconnected</translation>
    </message>
    <message id="行情推送服务: 连接成功">
        <source>行情推送服务: 连接成功</source>
        <translation>Quote push service: connected</translation>
    </message>
    <message id="正在尝试重新连接......">
        <source>正在尝试重新连接......</source>
        <translation>Trying to reconnect...</translation>
    </message>
    <message id="瑞曦汇服务已连接:">
        <source>瑞曦汇服务已连接:</source>
        <translation>Ruixi Hui services are connected:</translation>
    </message>
    <message id="交易平台服务">
        <source>交易平台服务</source>
        <translation>Trading platform service</translation>
    </message>
    <message id="行情拉取服务">
        <source>行情拉取服务</source>
        <translation>Quote service</translation>
    </message>
    <message id="行情推送服务">
        <source>行情推送服务</source>
        <translation>Quote push service</translation>
    </message>
    <message id="连接成功">
        <source>连接成功</source>
        <translation>Connected</translation>
    </message>
    <message id="连接失败，已断线">
        <source>连接失败，已断线</source>
        <translation>Connection failed, disconnected</translation>
    </message>
    <message id="断线">
        <source>断线</source>
        <translation>Disconnected</translation>
    </message>
    <message id="打开锁定IP文件夹">
        <source>打开锁定IP文件夹</source>
        <translation>Open the locked-IP folder</translation>
    </message>
    <message id="设置灰度版本grayVersion">
        <source>设置灰度版本grayVersion</source>
        <translation>Set the gray release (grayVersion)</translation>
    </message>
    <message id="保存灰度版本">
        <source>保存灰度版本</source>
        <translation>Save gray release</translation>
    </message>
    <message id="指定行情接入点: hk/sg(重启)">
        <source>指定行情接入点: hk/sg(重启)</source>
        <translation>Quote access point: hk/sg (restart)</translation>
    </message>
    <message id="保存行情接入点">
        <source>保存行情接入点</source>
        <translation>Save quote access point</translation>
    </message>
    <message id="即将清除本地股票文件?">
        <source>即将清除本地股票文件?</source>
        <translation>Clear the local stock file?</translation>
    </message>
    <message id="您确定要清除所有瑞曦汇本地缓存数据吗？">
        <source>您确定要清除所有瑞曦汇本地缓存数据吗？</source>
        <translation>Clear all of Ruixi Hui's locally cached data?</translation>
    </message>
    <message id="您确定要清空本地偏好数据吗？">
        <source>您确定要清空本地偏好数据吗？</source>
        <translation>Clear all local preferences?</translation>
    </message>
    <message id="清除股票缓存">
        <source>清除股票缓存</source>
        <translation>Clear stock cache</translation>
    </message>
    <message id="清理全部缓存">
        <source>清理全部缓存</source>
        <translation>Clear all caches</translation>
    </message>
    <message id="清空本地偏好">
        <source>清空本地偏好</source>
        <translation>Clear local preferences</translation>
    </message>
    <message id="新内核">
        <source>新内核</source>
        <translation>New engine</translation>
    </message>
    <message id="加载">
        <source>加载</source>
        <translation>Load</translation>
    </message>
    <message id="无法打开页面">
        <source>无法打开页面</source>
        <translation>Cannot open the page</translation>
    </message>
    <message id="该页面的地址不是安全的 https 地址，为保护您的账户已停止打开。请稍后重试或联系客服。">
        <source>该页面的地址不是安全的 https 地址，为保护您的账户已停止打开。请稍后重试或联系客服。</source>
        <translation>The page's address is not a secure https address; it was not opened to protect your account. Please try again later or contact customer service.</translation>
    </message>
    <message id="您当前使用的是港股基本市场报价服务（BMP行情），是否要切换至港股实时行情？">
        <source>您当前使用的是港股基本市场报价服务（BMP行情），是否要切换至港股实时行情？</source>
        <translation>You are using the Hong Kong basic market price service (BMP quotes). Switch to real-time Hong Kong quotes?</translation>
    </message>
    <message id="您当前使用的是港股基本市场报价服务（BMP行情），是否要获取港股实时行情？">
        <source>您当前使用的是港股基本市场报价服务（BMP行情），是否要获取港股实时行情？</source>
        <translation>You are using the Hong Kong basic market price service (BMP quotes). Get real-time Hong Kong quotes?</translation>
    </message>
    <message id="获取">
        <source>获取</source>
        <translation>Get</translation>
    </message>
    <message id="您持仓的">
        <source>您持仓的</source>
        <translation>Your holding </translation>
    </message>
    <message id="持仓提示">
        <source>持仓提示</source>
        <translation>Holding notice</translation>
    </message>
    <message id="智能时间">
        <source>智能时间</source>
        <translation>Smart time</translation>
    </message>
    <message id="有大额股份转移">
        <source>有大额股份转移</source>
        <translation> has a large share transfer</translation>
    </message>
    <message id="港沪深指数设置">
        <source>港沪深指数设置</source>
        <translation>HK, Shanghai and Shenzhen index settings</translation>
    </message>
    <message id="美东">
        <source>美东</source>
        <translation>US Eastern</translation>
    </message>
    <message id="自动选择服务器 (推荐)">
        <source>自动选择服务器 (推荐)</source>
        <translation>Choose a server automatically (recommended)</translation>
    </message>
    <message id="暂时无法打开该页面（没有可打开的地址，或本机没有可用的浏览器），请稍后重试或联系客服办理。">
        <source>暂时无法打开该页面（没有可打开的地址，或本机没有可用的浏览器），请稍后重试或联系客服办理。</source>
        <translation>The page cannot be opened now (there is no address to open, or no browser on this computer). Please try again later or contact customer service.</translation>
    </message>
    <message id="客服电话：%1">
        <source>客服电话：%1</source>
        <translation>Customer service: %1</translation>
    </message>
</context>
</TS>
