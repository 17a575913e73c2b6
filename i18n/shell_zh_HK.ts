<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="%1成交">
        <source>%1成交</source>
        <translation>%1成交</translation>
    </message>
    <message id="公告">
        <source>公告</source>
        <translation>公告</translation>
    </message>
    <message id="安全消息提醒">
        <source>安全消息提醒</source>
        <translation>安全消息提醒</translation>
    </message>
    <message id="%1张">
        <source>%1张</source>
        <translation>%1張</translation>
    </message>
    <message id="1张">
        <source>1张</source>
        <translation>1張</translation>
    </message>
    <message id="1股">
        <source>1股</source>
        <translation>1股</translation>
    </message>
    <message id="%1股">
        <source>%1股</source>
        <translation>%1股</translation>
    </message>
    <message id="成交价格">
        <source>成交价格</source>
        <translation>成交價格</translation>
    </message>
    <message id="成交提醒">
        <source>成交提醒</source>
        <translation>成交提醒</translation>
    </message>
    <message id="查看公告">
        <source>查看公告</source>
        <translation>查看公告</translation>
    </message>
    <message id="退出登录状态通知">
        <source>退出登录状态通知</source>
        <translation>退出登錄狀態通知</translation>
    </message>
    <message id="重新登录">
        <source>重新登录</source>
        <translation>重新登錄</translation>
    </message>
    <message id="您已在别的PC终端登录了该账号，是否要在本机登录，若确认在本机登录别的PC终端账号会被踢出。">
        <source>您已在别的PC终端登录了该账号，是否要在本机登录，若确认在本机登录别的PC终端账号会被踢出。</source>
        <translation>您已在別的PC終端登錄了該賬號，是否要在本機登錄，若確認在本機登錄別的PC終端賬號會被踢出。</translation>
    </message>
    <message id="您当前使用的是港股基本市场报价（BMP行情），是否切换至港股实时行情？">
        <source>您当前使用的是港股基本市场报价（BMP行情），是否切换至港股实时行情？</source>
        <translation>您當前使用的是港股基本市場報價（BMP行情），是否切換至港股實時行情？</translation>
    </message>
    <message id="您的交易账户在其他设备登录，若非本人操作，请及时修改您的登录密码">
        <source>您的交易账户在其他设备登录，若非本人操作，请及时修改您的登录密码</source>
        <translation>您的交易賬戶在其他設備登錄，若非本人操作，請及時修改您的登錄密碼</translation>
    </message>
    <message id="您的港股实时权限已在其它端登录，当前客户端将切换至港股基本市场报价服务（BMP行情）。">
        <source>您的港股实时权限已在其它端登录，当前客户端将切换至港股基本市场报价服务（BMP行情）。</source>
        <translation>您的港股實時權限已在其它端登錄，當前客戶端將切換至港股基本市場報價服務（BMP行情）。</translation>
    </message>
    <message id="港股实时行情">
        <source>港股实时行情</source>
        <translation>港股實時行情</translation>
    </message>
</context>
</TS>
